// Typed messages over the game's bus: a message struct (frame/bus/Messages.h) is packed into the
// payload in its fields' order and unpacked for each subscriber, so senders and handlers agree on
// the payload by name and the compiler checks both. Delivery is the bus's own: same lists, same order.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "frame/bus/Messages.h"
#include "frame/bus/Send.h"

template <class M>
concept BusMessage = std::is_aggregate_v<M> && requires {
    { M::KIND } -> std::convertible_to<SendType>;
};

namespace busdetail {

template <class M>
constexpr auto FieldsOf() {
    if constexpr (requires { M::Fields(); }) return M::Fields();
    else return std::tuple<>{};
}

template <class T>
struct ListOf : std::false_type {};
template <class T>
struct ListOf<const std::vector<T>*> : std::true_type {
    using Item = T;
};

template <class F>
MsgValue Pack(const F& value) {
    if constexpr (ListOf<F>::value) return value ? MsgValue(*value) : MsgValue();
    else return MsgValue(value);
}

template <class F>
F Unpack(const Payload& p, std::size_t i) {
    if constexpr (std::same_as<F, bool>) return p.GetBool(i);
    else if constexpr (std::same_as<F, int>) return p.GetInt(i);
    else if constexpr (std::same_as<F, float>) return p.GetFloat(i);
    else if constexpr (std::same_as<F, eng::Vec3>) return p.GetVec3(i);
    else if constexpr (std::is_enum_v<F>) return p.GetEnum<F>(i);
    else if constexpr (ListOf<F>::value) return p.GetList<typename ListOf<F>::Item>(i);
    else if constexpr (std::is_pointer_v<F>) return p.GetObject<std::remove_pointer_t<F>>(i);
    else static_assert(sizeof(F) == 0, "a message field must be a number, flag, enum, vector, object or list");
}

template <class M, class Member>
struct MemberType;
template <class M, class T>
struct MemberType<M, T M::*> {
    using type = T;
};

}  // namespace busdetail

template <BusMessage M>
Payload ToPayload(const M& m) {
    Payload p;
    std::apply([&](auto... field) { (p.Add(busdetail::Pack(m.*field)), ...); }, busdetail::FieldsOf<M>());
    return p;
}

template <BusMessage M>
M FromPayload(const Payload& p) {
    M m{};
    std::size_t i = 0;
    std::apply(
        [&](auto... field) {
            ((m.*field = busdetail::Unpack<typename busdetail::MemberType<M, decltype(field)>::type>(p, i++)), ...);
        },
        busdetail::FieldsOf<M>());
    return m;
}

// A handler of M takes the message by const reference (or nothing at all, for a message whose
// payload the handler does not read).
template <class H, class M>
concept HandlerOf = BusMessage<M> && (std::invocable<H&, const M&> || std::invocable<H&>);

// One handler on the bus for as long as the token lives: it unregisters itself when it goes, so an
// owner that keeps its tokens as members cannot leave a handler behind.
class Subscription {
public:
    Subscription() = default;
    Subscription(SendType kind, BroadcastCallBack callback) : kind_(kind), callback_(std::move(callback)) {}
    Subscription(Subscription&& o) noexcept : kind_(o.kind_), callback_(std::exchange(o.callback_, {})) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            kind_ = o.kind_;
            callback_ = std::exchange(o.callback_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset();
    bool Active() const { return static_cast<bool>(callback_); }
    // Still on the bus's list: false once the bus itself was replaced (tests start each case afresh).
    bool Listening() const {
        if (!callback_) return false;
        const auto& table = Send::Instance().broadcastTable;
        auto it = table.find(kind_);
        return it != table.end() && std::find(it->second.begin(), it->second.end(), callback_) != it->second.end();
    }

private:
    SendType kind_{};
    BroadcastCallBack callback_;
};

// An owner's subscriptions, dropped together (a manager's ClearMsg, a window's close).
class Subscriptions {
public:
    void Add(Subscription s) { list_.push_back(std::move(s)); }
    // Unregisters in reverse order of subscription.
    void Clear() {
        while (!list_.empty()) list_.pop_back();
    }
    std::size_t Size() const { return list_.size(); }
    // Every handler still on the bus, as after a subscribing that nothing has undone since; an owner
    // whose second subscribing must leave its handlers where they are on their lists asks this first.
    bool Listening() const {
        return !list_.empty() && std::all_of(list_.begin(), list_.end(), [](const Subscription& s) { return s.Listening(); });
    }

private:
    std::vector<Subscription> list_;
};

namespace busdetail {
// Set as the process exits, before the bus itself goes: the singletons that own subscriptions and
// outlive the bus then leave their handlers alone instead of reaching for a bus that is gone.
inline bool exiting = false;
inline void WatchExit() {
    // Registered after the bus is made, so it runs before the bus is destroyed.
    static const bool watching = (std::atexit([] { exiting = true; }), true);
    (void)watching;
}
inline std::uintptr_t NextSubscriptionTag() {
    static std::uintptr_t next = 0;
    return ++next;
}
inline const char SUBSCRIPTION_OWNER = 0;
}  // namespace busdetail

// Sends M to every handler of its kind, as Send::SendMsg does with the packed payload.
template <BusMessage M>
void Post(const M& m) {
    Send::SendMsg(M::KIND, ToPayload(m));
}

// Adds `handler` at the end of M's handlers; it is called with the unpacked message.
template <BusMessage M, class H>
    requires HandlerOf<H, M>
[[nodiscard]] Subscription Subscribe(H handler) {
    BroadcastCallBack cb(&busdetail::SUBSCRIPTION_OWNER, busdetail::NextSubscriptionTag(),
                         [h = std::move(handler)](const Payload& p) mutable {
                             if constexpr (std::invocable<H&, const M&>) h(FromPayload<M>(p));
                             else h();
                         });
    Send::RegisterMsg(M::KIND, cb);
    busdetail::WatchExit();
    return Subscription(M::KIND, std::move(cb));
}

inline void Subscription::Reset() {
    if (!callback_) return;
    BroadcastCallBack cb = std::exchange(callback_, {});
    if (!busdetail::exiting) Send::UnregisterMsg(kind_, cb);
}

// A member function as the handler: `subs.Add(Subscribe(this, &GameMgr::OnMinusHP))`, where the
// method takes the message it handles (`void OnMinusHP(const msg::MinusHP&)`).
template <class C, BusMessage M>
[[nodiscard]] Subscription Subscribe(C* obj, void (C::*method)(const M&)) {
    return Subscribe<M>([obj, method](const M& m) { (obj->*method)(m); });
}
