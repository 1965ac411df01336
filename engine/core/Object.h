// Base of everything the scene owns, with liveness-checked references (index + generation).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // Unique for the whole run; handy as a stable map key.
    std::uint64_t InstanceId() const { return (std::uint64_t(id_.generation) << 32) | id_.index; }

    // Resolves an id to the live object, or nullptr once it is gone.
    static Object* Resolve(ObjectId id);

private:
    ObjectId id_;
};

// Weak reference that reads as null once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : id_(p ? p->Id() : ObjectId{}), set_(p != nullptr) {}  // NOLINT: implicit by design

    T* Get() const { return set_ ? static_cast<T*>(Object::Resolve(id_)) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Alive() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return set_ == o.set_ && (!set_ || id_ == o.id_); }
    void Reset() { set_ = false; }

private:
    ObjectId id_;
    bool set_ = false;
};

}  // namespace eng
