// A message's payload: an ordered list of loosely typed values, read by position and type.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "frame/bus/MsgValue.h"

class Payload {
public:
    Payload() = default;
    Payload(std::initializer_list<MsgValue> values) : values_(values) {}

    std::size_t Size() const { return values_.size(); }
    bool Empty() const { return values_.empty(); }
    void Add(const MsgValue& v) { values_.push_back(v); }
    // A missing position logs an error and reads as an empty value.
    const MsgValue& At(std::size_t i) const;

    // Reads follow the message table; a missing position or another kind logs and reads as the default.
    int GetInt(std::size_t i) const { return Has(i) ? values_[i].AsInt() : 0; }
    float GetFloat(std::size_t i) const { return Has(i) ? values_[i].AsFloat() : 0.f; }
    bool GetBool(std::size_t i) const { return Has(i) ? values_[i].AsBool() : false; }
    eng::Vec3 GetVec3(std::size_t i) const { return Has(i) ? values_[i].AsVec3() : eng::Vec3(0.f); }
    template <class E>
    E GetEnum(std::size_t i) const {
        return Has(i) ? values_[i].AsEnum<E>() : E{};
    }
    template <class T>
    T* GetObject(std::size_t i) const {
        return Has(i) ? values_[i].AsObject<T>() : nullptr;
    }
    template <class T>
    const std::vector<T>* GetList(std::size_t i) const {
        return Has(i) ? values_[i].AsList<T>() : nullptr;
    }

private:
    bool Has(std::size_t i) const;
    std::vector<MsgValue> values_;
};
