// Who a handler is: the object it is bound to and the function it names, comparable for removal.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <typeinfo>

class CallbackKey {
public:
    CallbackKey() = default;
    // A handler without a member function: the owner plus a tag of the owner's choosing.
    CallbackKey(const void* owner, std::uintptr_t tag) : owner_(owner) { std::memcpy(bits_.data(), &tag, sizeof tag); }
    template <class M>
        requires std::is_member_function_pointer_v<M>
    CallbackKey(const void* owner, M method) : owner_(owner), type_(&typeid(M)) {
        static_assert(sizeof(M) <= sizeof(bits_), "member function pointer larger than expected");
        std::memcpy(bits_.data(), &method, sizeof(M));
    }

    const void* owner() const { return owner_; }
    template <class M>
    M Method() const {
        M m;
        std::memcpy(&m, bits_.data(), sizeof(M));
        return m;
    }

    bool operator==(const CallbackKey& o) const {
        bool sameType = type_ == o.type_ || (type_ && o.type_ && *type_ == *o.type_);
        return owner_ == o.owner_ && sameType && bits_ == o.bits_;
    }

private:
    const void* owner_ = nullptr;
    const std::type_info* type_ = nullptr;  // the member function's type; none for tagged handlers
    std::array<unsigned char, 2 * sizeof(void*)> bits_{};
};
