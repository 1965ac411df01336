// Typed messages: packed in field order onto the same bus, unpacked by name, handlers in one order
// with the untyped ones, subscriptions that unregister themselves, and handlers the compiler checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/bus/TypedBus.h"

namespace {

using Journal = std::vector<std::string>;

// The bus is shared by the process and the handlers here capture local variables by reference. It
// is emptied on both sides of a test, so that no handler is called after its locals are gone and
// none is inherited from elsewhere.
class TypedBusTest : public ::testing::Test {
protected:
    TypedBusTest() { Send::ResetForTests(); }
    ~TypedBusTest() override { Send::ResetForTests(); }
};

// What an untyped handler reads, position by position, as the message table gives the payload.
std::vector<float> Numbers(const Payload& p) {
    std::vector<float> out;
    for (std::size_t i = 0; i < p.Size(); ++i) {
        const MsgValue& v = p.At(i);
        // Flattens the values to floats so that payloads of mixed types compare as one list. A
        // flag becomes 0 or 1, a vector gives three numbers, and integers and enums go through
        // GetInt.
        switch (v.kind()) {
            case MsgValue::Kind::Bool: out.push_back(v.AsBool()); break;
            case MsgValue::Kind::Float: out.push_back(v.AsFloat()); break;
            case MsgValue::Kind::Vec3: for (float c : {v.AsVec3().x, v.AsVec3().y, v.AsVec3().z}) out.push_back(c); break;
            default: out.push_back(static_cast<float>(p.GetInt(i))); break;
        }
    }
    return out;
}

TEST_F(TypedBusTest, FieldsGoOnTheWireInTheTablesOrder) {
    // One message: how it is posted, the type it must arrive under and the flattened numbers
    // expected.
    struct Case {
        const char* name;
        std::function<void()> post;
        SendType kind;
        std::vector<float> wire;
    };
    // The numbers within a message mostly differ, so fields sent in the wrong order show up. Slot
    // comes first in SetArcheryColor and last in SkillTakeColor, which makes 2, 5, 9 and 4, 7, 1.
    // ShowFlyCoin sends four values that flatten to six, as its vector (1, 2, 3) takes three
    // places.
    const Case cases[] = {
        {"slot, colour, arrows", [] { Post(msg::SetArcheryColor{.slot = 2, .color = 5, .arrows = 9}); },
         SendType::SetArcheryColor, {2, 5, 9}},
        {"colour, arrows, slot", [] { Post(msg::SkillTakeColor{.color = 4, .arrows = 7, .slot = 1}); },
         SendType::SkillTakeColor, {4, 7, 1}},
        {"enum then flag", [] { Post(msg::EnableDark{.kind = static_cast<DarkType>(3), .goingDark = true}); },
         SendType::EnableDark, {3, 1}},
        {"enum, vector, count, flag",
         [] { Post(msg::ShowFlyCoin{static_cast<CurrencyType>(1), eng::Vec3(1, 2, 3), 10, true}); },
         SendType::ShowFlyCoin, {1, 1, 2, 3, 10, 1}},
        {"float", [] { Post(msg::LoadingProgress{.progress = 0.5f}); }, SendType::LoadingProgress, {0.5f}},
        {"empty", [] { Post(msg::StartBattle{}); }, SendType::StartBattle, {}},
    };
    for (const Case& c : cases) {
        // Holds one inner list for each delivery. This tells an empty message that arrived, a list
        // with one empty list in it, from one that never came, and it also catches a double
        // delivery.
        std::vector<std::vector<float>> heard;
        // Only its address matters: it identifies the owner of the registration.
        int tag = 0;
        Send::RegisterMsg(c.kind, BroadcastCallBack(&tag, 1, [&](const Payload& p) { heard.push_back(Numbers(p)); }));
        c.post();
        EXPECT_EQ(heard, std::vector<std::vector<float>>{c.wire}) << c.name;
        // Removes the handler before heard and tag, which it refers to, go out of scope at the end
        // of this pass.
        Send::ResetForTests();
    }
}

TEST_F(TypedBusTest, AnUntypedSenderIsReadByName) {
    msg::SetArcheryColor got;
    msg::SetGuide guide;
    // The returned token must be kept: the handler is unregistered when it is destroyed.
    Subscription a = Subscribe<msg::SetArcheryColor>([&](const msg::SetArcheryColor& m) { got = m; });
    Subscription b = Subscribe<msg::SetGuide>([&](const msg::SetGuide& m) { guide = m; });
    // The opposite direction to the test above: values sent by position, 3, 6, 12, must land in
    // slot, color and arrows.
    Send::SendMsg(SendType::SetArcheryColor, {MsgValue(3), MsgValue(6), MsgValue(12)});
    Send::SendMsg(SendType::SetGuide, {MsgValue(static_cast<GuideType>(1)), MsgValue(static_cast<GuideState>(4))});
    EXPECT_EQ(got.slot, 3);
    EXPECT_EQ(got.color, 6);
    EXPECT_EQ(got.arrows, 12);
    EXPECT_EQ(static_cast<int>(guide.guide), 1);
    EXPECT_EQ(static_cast<int>(guide.state), 4);
}

// The message carries a pointer to the list, and comparing addresses shows that no copy is made.
// The handler may therefore use the list during the dispatch but must not keep the pointer.
TEST_F(TypedBusTest, ListsAreTheSendersOwnForTheDispatch) {
    const std::vector<ProductType> colors{static_cast<ProductType>(2), static_cast<ProductType>(7)};
    const std::vector<ProductType>* seen = nullptr;
    std::size_t size = 0;
    Subscription s = Subscribe<msg::BackColor>([&](const msg::BackColor& m) {
        seen = m.colors;
        // The field is a pointer and may be null, so it is tested before the size is read.
        size = m.colors ? m.colors->size() : 0;
    });
    Post(msg::BackColor{.colors = &colors});
    EXPECT_EQ(seen, &colors);
    EXPECT_EQ(size, 2u);
}

TEST_F(TypedBusTest, TypedAndUntypedHandlersRunInOneRegistrationOrder) {
    Journal journal;
    int owner = 0;
    // Registered as typed, untyped, typed, so the journal would differ if either kind had a list
    // of its own that ran first.
    Subscription first = Subscribe<msg::StartShoot>([&](const msg::StartShoot& m) { journal.push_back("typed " + std::to_string(m.slot)); });
    Send::RegisterMsg(SendType::StartShoot, BroadcastCallBack(&owner, 1, [&](const Payload& p) {
                          journal.push_back("untyped " + std::to_string(p.GetInt(0)));
                      }));
    // A handler may also take no argument when only the fact of the message matters.
    Subscription last = Subscribe<msg::StartShoot>([&] { journal.push_back("no payload read"); });
    Post(msg::StartShoot{.slot = 4});
    EXPECT_EQ(journal, (Journal{"typed 4", "untyped 4", "no payload read"}));
}

TEST_F(TypedBusTest, ASubscriptionLastsAsLongAsItsToken) {
    int calls = 0;
    auto hear = [&] { ++calls; };
    {
        Subscription s = Subscribe<msg::Revive>(hear);
        Post(msg::Revive{});
        // Moving hands over the one registration: s becomes inactive and the handler is neither
        // lost nor doubled. The next post therefore counts once, making 2, and the token's end at
        // the brace stops the third.
        Subscription moved = std::move(s);
        EXPECT_FALSE(s.Active());
        Post(msg::Revive{});
    }
    Post(msg::Revive{});
    EXPECT_EQ(calls, 2) << "a moved token is one registration, and it goes with its last holder";

    Subscriptions owned;
    owned.Add(Subscribe<msg::Revive>(hear));
    owned.Add(Subscribe<msg::Revive>(hear));
    // Two registrations of the same handler are both called, taking the count from 2 to 4. After
    // Clear the last post adds nothing.
    Post(msg::Revive{});
    owned.Clear();
    Post(msg::Revive{});
    EXPECT_EQ(calls, 4) << "two handlers heard once, then none";
}

TEST_F(TypedBusTest, AHandlerThatUnsubscribesItselfLeavesTheWalkAsTheBusDoes) {
    Journal journal;
    // Both tokens are declared before subscribing because the first handler refers to its own
    // token.
    Subscription a, b;
    a = Subscribe<msg::ExitBattle>([&] {
        journal.push_back("a");
        // Ends the registration while its handler is running. The list is then just b at position
        // 0, but the walk goes on to position 1 and finds the end, so b misses this dispatch. The
        // second dispatch starts at 0 again and reaches b.
        a.Reset();
    });
    b = Subscribe<msg::ExitBattle>([&] { journal.push_back("b"); });
    Post(msg::ExitBattle{});
    Post(msg::ExitBattle{});
    EXPECT_EQ(journal, (Journal{"a", "b"})) << "b slid into a's place and is heard from the next dispatch";
}

// What an owner asks before subscribing again, so that a second Init keeps its handlers where they
// stand on their lists, while one after the bus itself was replaced subscribes afresh.
TEST_F(TypedBusTest, AnOwnerKnowsWhetherItsHandlersAreStillOnTheBus) {
    // Listening asks the bus itself and does not merely check that tokens are held: after the
    // reset the two tokens are still here, yet the answer is false.
    Subscriptions subs;
    EXPECT_FALSE(subs.Listening()) << "nothing subscribed";
    subs.Add(Subscribe<msg::Revive>([] {}));
    subs.Add(Subscribe<msg::ExitBattle>([] {}));
    EXPECT_TRUE(subs.Listening());
    Send::ResetForTests();
    EXPECT_FALSE(subs.Listening()) << "a fresh bus holds none of them";
    subs.Clear();  // leaving a bus that no longer holds them is harmless
    // Subscribing again after the reset must register on the new bus, which makes the answer true
    // once more.
    subs.Add(Subscribe<msg::Revive>([] {}));
    EXPECT_TRUE(subs.Listening());
    subs.Clear();
    EXPECT_FALSE(subs.Listening());
}

// A handler must take its own message: one of another kind, or a raw payload, does not compile.
using StartShootHandler = void (*)(const msg::StartShoot&);
using PayloadHandler = void (*)(const Payload&);
// Code that must not compile cannot be run as a test, so the concepts behind Subscribe are checked
// at compile time. A handler is refused for another message type, for the raw payload and for a
// plain int, and int itself does not count as a message.
static_assert(HandlerOf<StartShootHandler, msg::StartShoot>);
static_assert(!HandlerOf<StartShootHandler, msg::SetArcheryColor>);
static_assert(!HandlerOf<PayloadHandler, msg::StartShoot>);
static_assert(!HandlerOf<void (*)(int), msg::StartShoot>);
static_assert(!BusMessage<int>);

}  // namespace
