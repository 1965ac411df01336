// An allocator that keeps freed single objects for the next request of the same size, so objects
// made and dropped every frame (tween states, contact pairs) stop reaching the heap once warm.
#pragma once

#include <cstddef>
#include <new>

namespace eng {

namespace detail {
// One free list per block size and thread; a thread's blocks go back to the heap when it ends.
template <std::size_t SIZE, std::size_t ALIGN>
class FreeBlocks {
public:
    static void* Take() {
        Node*& head = List().head;
        if (!head) return ::operator new(SIZE, std::align_val_t{ALIGN});
        Node* n = head;
        head = n->next;
        return n;
    }
    static void Give(void* p) noexcept {
        if (Gone()) {  // freed while the thread ends, after its list did
            ::operator delete(p, std::align_val_t{ALIGN});
            return;
        }
        Node*& head = List().head;
        head = ::new (p) Node{head};
    }

private:
    struct Node {
        Node* next;
    };
    struct Holder {
        Node* head = nullptr;
        ~Holder() {
            Gone() = true;
            while (head) {
                Node* n = head;
                head = n->next;
                ::operator delete(static_cast<void*>(n), std::align_val_t{ALIGN});
            }
        }
    };
    static bool& Gone() {
        thread_local bool gone = false;
        return gone;
    }
    static Holder& List() {
        thread_local Holder holder;
        return holder;
    }
};
}  // namespace detail

template <class T>
class FreeListAllocator {
public:
    using value_type = T;

    FreeListAllocator() noexcept = default;
    template <class U>
    FreeListAllocator(const FreeListAllocator<U>&) noexcept {}  // NOLINT: rebinding is implicit

    T* allocate(std::size_t n) {
        if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t{alignof(T)}));
        return static_cast<T*>(Blocks::Take());
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n != 1) {
            ::operator delete(static_cast<void*>(p), std::align_val_t{alignof(T)});
            return;
        }
        Blocks::Give(p);
    }

    template <class U>
    bool operator==(const FreeListAllocator<U>&) const noexcept { return true; }

private:
    static constexpr std::size_t BLOCK = sizeof(T) < sizeof(void*) ? sizeof(void*) : sizeof(T);
    static constexpr std::size_t ALIGN = alignof(T) < alignof(void*) ? alignof(void*) : alignof(T);
    using Blocks = detail::FreeBlocks<BLOCK, ALIGN>;
};

}  // namespace eng
