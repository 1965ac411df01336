// The message bus: registration identity, delivery order, and changes to the list during a dispatch.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/bus/Send.h"

namespace {

using Journal = std::vector<std::string>;

// A bus of its own per test, so nothing leaks through the game's singleton.
class TestBus : public BaseSend<SendType, TestBus> {};

// A handler object; `action` runs after the note, with the bus at hand.
struct Handler {
    Journal* journal = nullptr;
    std::string name;
    std::function<void()> action;
    // The name is noted before `action` runs, so whatever a nested send writes comes after this
    // handler's own name in the journal.
    void On(const Payload& p) {
        journal->push_back(name);
        // `action` is empty unless a test sets it, and calling an empty std::function would throw
        // std::bad_function_call.
        if (action) action();
    }
    // Builds a new callback on each call. Registering and removing still match up because the
    // tests' bus compares callbacks by object and method, not by callback instance.
    BroadcastCallBack cb() { return MakeCallback(this, &Handler::On); }
};

class BusTest : public ::testing::Test {
public:
    // Creates the handler or finds the existing one, and leaves its `action` alone. std::map never
    // moves its nodes, so the address bound by cb() stays valid while more handlers are made.
    Handler& Make(const std::string& name) {
        Handler& h = handlers[name];
        h.journal = &journal;
        h.name = name;
        return h;
    }
    // Make must have run for `name` first, since at() throws on an unknown key.
    void Register(const std::string& name, SendType type = SendType::NextLevel) {
        bus.BaseRegisterMsg(type, handlers.at(name).cb());
    }
    // Clears the journal first, so the returned copy holds the notes of this one dispatch, nested
    // ones included.
    Journal Send(SendType type = SendType::NextLevel) {
        journal.clear();
        bus.BaseSendMsg(type, {});
        return journal;
    }

    TestBus bus;
    std::map<std::string, Handler> handlers;
    Journal journal;
};

TEST_F(BusTest, SameHandlerTwiceIsOneEntryAndOneUnregisterRemovesIt) {
    Make("a");
    Register("a");
    Register("a");
    EXPECT_EQ(Send(), (Journal{"a"}));
    bus.BaseUnregisterMsg(SendType::NextLevel, handlers["a"].cb());
    EXPECT_EQ(Send(), Journal{});
}

// Both callbacks use Handler::On, so the object alone tells them apart and a's entry must survive
// the removal of b's.
TEST_F(BusTest, SameMethodOnAnotherObjectIsAnotherHandler) {
    Make("a");
    Make("b");
    Register("a");
    Register("b");
    bus.BaseUnregisterMsg(SendType::NextLevel, handlers["b"].cb());
    EXPECT_EQ(Send(), (Journal{"a"}));
}

TEST_F(BusTest, UnknownRemovalsAndUnheardKindsChangeNothing) {
    Make("a");
    Make("stranger");
    Register("a");
    bus.BaseUnregisterMsg(SendType::NextLevel, handlers["stranger"].cb());
    bus.BaseUnregisterMsg(SendType::ExitCastle, handlers["a"].cb());
    EXPECT_EQ(Send(SendType::ShowGameWin), Journal{});
    EXPECT_EQ(Send(), (Journal{"a"}));
}

TEST_F(BusTest, PayloadReachesEveryHandlerByPositionAndType) {
    std::vector<std::string> seen;
    // `owner` is used as the tag here. Both entries share the address of `seen`, and tags 0 and 1
    // keep the second from being taken for a repeat of the first.
    for (int owner = 0; owner < 2; ++owner)
        bus.BaseRegisterMsg(SendType::SetArcheryColor, BroadcastCallBack(&seen, owner, [&](const Payload& p) {
                                seen.push_back(std::to_string(p.GetInt(0)) + "/" + std::to_string(p.GetInt(1)) + "/" +
                                               std::to_string(p.GetInt(2)));
                            }));
    bus.BaseSendMsg(SendType::SetArcheryColor, {3, 7, 12});
    EXPECT_EQ(seen, (std::vector<std::string>{"3/7/12", "3/7/12"}));
}

// Held only by a handler's stored function; notes whether it died while that handler ran.
struct Sentinel {
    static inline bool running = false;
    static inline bool diedWhileRunning = false;
    ~Sentinel() {
        if (running) diedWhileRunning = true;
    }
};

TEST_F(BusTest, AHandlerThatGrowsTheListAndRemovesItselfKeepsItsStateUntilItReturns) {
    Make("late");
    const int owner = 0;
    // The flags are static and outlive a test run, so they are reset before use.
    Sentinel::running = Sentinel::diedWhileRunning = false;
    auto sentinel = std::make_shared<Sentinel>();
    // The lambda captures `sentinel` by value, tying the Sentinel's life to the copies of this
    // handler.
    bus.BaseRegisterMsg(SendType::NextLevel, BroadcastCallBack(&owner, 1, [this, &owner, sentinel](const Payload&) {
                            Sentinel::running = true;
                            // Enough new entries to move the stored ones, then its own entry goes.
                            for (int tag = 2; tag < 40; ++tag)
                                bus.BaseRegisterMsg(SendType::NextLevel, BroadcastCallBack(&owner, tag, [](const Payload&) {}));
                            // An empty function is enough for removal, as the entry is found by
                            // owner and tag.
                            bus.BaseUnregisterMsg(SendType::NextLevel, BroadcastCallBack(&owner, 1, {}));
                            Sentinel::running = false;
                        }));
    // Drops the test's own reference. Otherwise it would keep the Sentinel alive and the check
    // below could not fail.
    sentinel.reset();
    Send();
    EXPECT_FALSE(Sentinel::diedWhileRunning) << "the bus must call a copy of the handler, not its stored entry";
    // Tags 2 to 39 add 38 entries, and the handler's own entry, tag 1, is gone.
    EXPECT_EQ(bus.broadcastTable[SendType::NextLevel].size(), 38u);
}

// Each case registers a, b, c (in that order) and lets handler `who` act during the first dispatch.
struct DispatchCase {
    const char* name;
    const char* who;
    // Runs inside the dispatch, from the handler named by `who`.
    std::function<void(BusTest&, TestBus&)> act;
    // Expected journals of the dispatch in which `act` runs and of the one after it.
    Journal first, second;
};

class DispatchChange : public BusTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchChange, WalkFollowsTheChangedList) {
    const DispatchCase& c = GetParam();
    // "late" and "inner" must exist as well, because a case may register or reach them during the
    // dispatch.
    for (const char* n : {"a", "b", "c", "late", "inner"}) Make(n);
    for (const char* n : {"a", "b", "c"}) Register(n);
    Register("inner", SendType::ExitBattle);
    // Limits `act` to the first dispatch, so the second shows the list it left behind.
    bool once = true;
    handlers[c.who].action = [&] {
        if (once) c.act(*this, bus);
        once = false;
    };
    EXPECT_EQ(Send(), c.first);
    EXPECT_EQ(Send(), c.second);
}

// Make returns the handler that is already there, and its new callback equals the registered one.
void Unregister(BusTest& t, TestBus& bus, const char* name) {
    bus.BaseUnregisterMsg(SendType::NextLevel, t.Make(name).cb());
}

// The results are those of a walk by index over the live list. When a (index 0) removes itself, b
// moves to 0 and the walk goes on at 1, which is c. When b (index 1) removes a, c moves to 1 and
// index 2 is past the end. An added handler lands at index 3 and is still reached.
INSTANTIATE_TEST_SUITE_P(
    Bus, DispatchChange,
    ::testing::Values(
        DispatchCase{"InnerMessageRunsBeforeTheNextOuterHandler", "a",
                     [](BusTest&, TestBus& bus) { bus.BaseSendMsg(SendType::ExitBattle, {}); },
                     {"a", "inner", "b", "c"}, {"a", "b", "c"}},
        DispatchCase{"HandlerRemovingItselfSkipsTheOneThatMovesUp", "a",
                     [](BusTest& t, TestBus& bus) { Unregister(t, bus, "a"); }, {"a", "c"}, {"b", "c"}},
        DispatchCase{"RemovingAnEarlierHandlerSkipsTheNext", "b",
                     [](BusTest& t, TestBus& bus) { Unregister(t, bus, "a"); }, {"a", "b"}, {"b", "c"}},
        DispatchCase{"RemovingALaterHandlerStopsItAtOnce", "a",
                     [](BusTest& t, TestBus& bus) { Unregister(t, bus, "b"); }, {"a", "c"}, {"a", "c"}},
        DispatchCase{"HandlerAddedDuringDispatchRunsInIt", "b",
                     [](BusTest& t, TestBus& bus) { bus.BaseRegisterMsg(SendType::NextLevel, t.Make("late").cb()); },
                     {"a", "b", "c", "late"}, {"a", "b", "c", "late"}},
        DispatchCase{"RemovingEveryHandlerEndsTheDispatch", "a",
                     [](BusTest& t, TestBus& bus) {
                         for (const char* n : {"a", "b", "c"}) Unregister(t, bus, n);
                     },
                     {"a"}, {}}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.name); });

}  // namespace
