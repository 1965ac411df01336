// One loosely typed value of a message payload: a number, flag, enum value, vector, object or list.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class MsgValue {
public:
    enum class Kind : std::uint8_t { None, Int, Float, Bool, Enum, Vec3, Object, List };

    MsgValue() = default;
    MsgValue(bool b) : kind_(Kind::Bool) { b_ = b; }  // NOLINT: implicit by design, like the other forms
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    MsgValue(I i) : kind_(Kind::Int) {  // NOLINT
        i_ = static_cast<int>(i);
    }
    template <std::floating_point F>
    MsgValue(F f) : kind_(Kind::Float) {  // NOLINT
        f_ = static_cast<float>(f);
    }
    template <class E>
        requires std::is_enum_v<E>
    MsgValue(E e) : kind_(Kind::Enum), type_(&typeid(E)) {  // NOLINT
        i_ = static_cast<int>(e);
    }
    MsgValue(const eng::Vec3& v) : kind_(Kind::Vec3) {  // NOLINT
        v_[0] = v.x;
        v_[1] = v.y;
        v_[2] = v.z;
    }
    MsgValue(std::nullptr_t) : kind_(Kind::Object) {}  // NOLINT
    // Objects are borrowed from the sender for the length of the dispatch.
    template <class T>
    MsgValue(T* p) : kind_(Kind::Object) {  // NOLINT
        using U = std::remove_cv_t<T>;
        if constexpr (std::derived_from<U, eng::Object>) {
            ptr_ = static_cast<eng::Object*>(const_cast<U*>(p));
            engineObject_ = true;
        } else {
            ptr_ = const_cast<U*>(p);
            type_ = &typeid(U);
        }
    }
    // Lists too are the sender's; handlers read them while the message is delivered.
    template <class T>
    MsgValue(const std::vector<T>& list)  // NOLINT
        : kind_(Kind::List), ptr_(const_cast<std::vector<T>*>(&list)), type_(&typeid(std::vector<T>)) {}

    Kind kind() const { return kind_; }

    // Typed reads; a value of another kind logs an error and reads as the default.
    int AsInt() const;
    float AsFloat() const;
    bool AsBool() const;
    eng::Vec3 AsVec3() const;
    template <class E>
        requires std::is_enum_v<E>
    E AsEnum() const {
        return static_cast<E>(EnumBits());
    }
    // Engine objects are matched by dynamic type, other objects by their exact type.
    template <class T>
    T* AsObject() const {
        if (!CheckKind(Kind::Object, "an object")) return nullptr;
        if constexpr (std::derived_from<T, eng::Object>) {
            return engineObject_ ? dynamic_cast<T*>(static_cast<eng::Object*>(ptr_)) : nullptr;
        } else {
            return (!engineObject_ && ptr_ && *type_ == typeid(std::remove_cv_t<T>)) ? static_cast<T*>(ptr_) : nullptr;
        }
    }
    template <class T>
    const std::vector<T>* AsList() const {
        if (!CheckKind(Kind::List, "a list")) return nullptr;
        return *type_ == typeid(std::vector<T>) ? static_cast<const std::vector<T>*>(ptr_) : nullptr;
    }

private:
    bool CheckKind(Kind want, const char* what) const;
    int EnumBits() const;

    union {
        int i_ = 0;
        float f_;
        bool b_;
        float v_[3];
    };
    Kind kind_ = Kind::None;
    bool engineObject_ = false;
    void* ptr_ = nullptr;
    const std::type_info* type_ = nullptr;
};
