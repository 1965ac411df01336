// Messages heard on the bus: every delivery of the watched kinds, its payload read as ints.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <span>
#include <vector>

#include "frame/bus/Send.h"

struct Heard {
    SendType type;
    std::vector<int> values;
    bool operator==(const Heard&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Heard& h) {
    os << static_cast<int>(h.type) << " [";
    for (std::size_t i = 0; i < h.values.size(); ++i) os << (i ? ", " : "") << h.values[i];
    return os << "]";
}

// Listens from Listen until it goes; ints, flags and enum values are all kept as their number.
class BusRecorder {
public:
    BusRecorder() = default;
    ~BusRecorder() {
        for (SendType t : kinds_) Send::UnregisterMsg(t, Listener(t));
    }
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    void Listen(std::initializer_list<SendType> kinds) { Listen(std::span(kinds.begin(), kinds.size())); }
    void Listen(std::span<const SendType> kinds) {
        for (SendType t : kinds) {
            kinds_.push_back(t);
            Send::RegisterMsg(t, Listener(t));
        }
    }

    // Just the payloads, in order, for a recorder of one kind.
    std::vector<std::vector<int>> Values() const {
        std::vector<std::vector<int>> out;
        for (const Heard& h : heard) out.push_back(h.values);
        return out;
    }

    std::vector<Heard> heard;

private:
    BroadcastCallBack Listener(SendType type) {
        return BroadcastCallBack(this, static_cast<std::uintptr_t>(type), [this, type](const Payload& p) {
            Heard h{type, {}};
            for (std::size_t i = 0; i < p.Size(); ++i)
                h.values.push_back(p.At(i).kind() == MsgValue::Kind::Bool ? p.GetBool(i) : p.GetInt(i));
            heard.push_back(h);
        });
    }

    std::vector<SendType> kinds_;
};
