/*
 * Guards reads by position: an index past the end logs an error and yields a default.
 */
#include "frame/bus/Payload.h"

#include "engine/core/Log.h"

bool Payload::Has(std::size_t i) const {
    if (i < values_.size()) return true;
    eng::Log::ErrorF("Message payload has no value at {} (it holds {})", i, values_.size());
    return false;
}

const MsgValue& Payload::At(std::size_t i) const {
    // Static, so the returned reference outlives the call.
    static const MsgValue none{};
    return Has(i) ? values_[i] : none;
}
