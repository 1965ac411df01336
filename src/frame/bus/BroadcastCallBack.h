// A message handler: a function bound to an object; two are equal when they name the same pair.
#pragma once

#include <concepts>
#include <functional>
#include <memory>

#include "frame/bus/CallbackKey.h"
#include "frame/bus/Payload.h"

class BroadcastCallBack {
public:
    using Fn = std::function<void(const Payload&)>;

    BroadcastCallBack() = default;
    // A handler that is not a member function (a lambda); `owner` and `tag` are its identity.
    BroadcastCallBack(const void* owner, std::uintptr_t tag, Fn fn)
        : key_(owner, tag), invoke_(&InvokeFn), fn_(std::make_shared<const Fn>(std::move(fn))) {}
    template <class C>
    BroadcastCallBack(C* obj, void (C::*method)(const Payload&))
        : key_(obj, method), object_(obj), invoke_(&InvokeMember<C, void (C::*)(const Payload&)>) {}
    template <class C>
    BroadcastCallBack(const C* obj, void (C::*method)(const Payload&) const)
        : key_(obj, method), object_(const_cast<C*>(obj)), invoke_(&InvokeMember<const C, void (C::*)(const Payload&) const>) {}

    void operator()(const Payload& p) const {
        if (invoke_) invoke_(*this, p);
    }
    explicit operator bool() const { return invoke_ != nullptr; }
    bool operator==(const BroadcastCallBack& o) const { return key_ == o.key_; }
    const CallbackKey& key() const { return key_; }

private:
    template <class C, class M>
    static void InvokeMember(const BroadcastCallBack& cb, const Payload& p) {
        C* obj = static_cast<C*>(cb.object_);
        (obj->*cb.key_.Method<M>())(p);
    }
    static void InvokeFn(const BroadcastCallBack& cb, const Payload& p) { (*cb.fn_)(p); }

    CallbackKey key_;
    void* object_ = nullptr;
    void (*invoke_)(const BroadcastCallBack&, const Payload&) = nullptr;
    std::shared_ptr<const Fn> fn_;  // only for handlers that are not member functions
};

// MakeCallback(this, &LevelMgr::OnNextLevel): the usual way to name a manager's or window's handler.
template <class Obj, class C>
    requires std::derived_from<Obj, C>
BroadcastCallBack MakeCallback(Obj* obj, void (C::*method)(const Payload&)) {
    return BroadcastCallBack(static_cast<C*>(obj), method);
}
template <class Obj, class C>
    requires std::derived_from<Obj, C>
BroadcastCallBack MakeCallback(const Obj* obj, void (C::*method)(const Payload&) const) {
    return BroadcastCallBack(static_cast<const C*>(obj), method);
}
