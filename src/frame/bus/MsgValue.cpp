/*
 * Holds the checked reads of a MsgValue: each one matches the stored kind before touching the
 * union, so an inactive member is not read. A mismatch ends in CheckKind, which logs the kind held
 * and the kind wanted, and the caller gets a default.
 */
#include "frame/bus/MsgValue.h"

#include "engine/core/Log.h"

namespace {
const char* KindName(MsgValue::Kind k) {
    switch (k) {
        case MsgValue::Kind::None: return "nothing";
        case MsgValue::Kind::Int: return "an int";
        case MsgValue::Kind::Float: return "a float";
        case MsgValue::Kind::Bool: return "a bool";
        case MsgValue::Kind::Enum: return "an enum value";
        case MsgValue::Kind::Vec3: return "a vector";
        case MsgValue::Kind::Object: return "an object";
        case MsgValue::Kind::List: return "a list";
    }
    return "?";
}
}  // namespace

bool MsgValue::CheckKind(Kind want, const char* what) const {
    if (kind_ == want) return true;
    eng::Log::ErrorF("Message value is {}, read as {}", KindName(kind_), what);
    return false;
}

int MsgValue::AsInt() const {
    // Enum values travel as their number; handlers may read them either way.
    if (kind_ == Kind::Enum) return i_;
    return CheckKind(Kind::Int, "an int") ? i_ : 0;
}

int MsgValue::EnumBits() const {
    if (kind_ == Kind::Int) return i_;
    return CheckKind(Kind::Enum, "an enum value") ? i_ : 0;
}

float MsgValue::AsFloat() const {
    // The conversion goes one way: int 3 reads as 3.f, but AsInt on 2.5f logs an error and gives
    // 0.
    if (kind_ == Kind::Int) return static_cast<float>(i_);
    return CheckKind(Kind::Float, "a float") ? f_ : 0.f;
}

bool MsgValue::AsBool() const { return CheckKind(Kind::Bool, "a bool") ? b_ : false; }

eng::Vec3 MsgValue::AsVec3() const {
    return CheckKind(Kind::Vec3, "a vector") ? eng::Vec3(v_[0], v_[1], v_[2]) : eng::Vec3(0.f);
}
