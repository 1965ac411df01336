// Multicast callback slots: identity of additions, which one a removal takes, changes while raising.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/bus/CallbackList.h"

namespace {

using Journal = std::vector<std::string>;

struct Base {
    Journal* journal = nullptr;
    void OnValue(int v) { journal->push_back("base " + std::to_string(v)); }
};
// Adds nothing. It lets a test pass a Derived pointer together with a method of Base.
struct Derived : Base {};

// Each case adds handlers to a slot under (owner, tag) identities, then removes some.
struct RemoveCase {
    const char* name;
    // A repeated tag means a repeated identity, since all additions in a case share one owner.
    std::vector<std::pair<int, std::string>> added;  // tag, note written when raised
    std::vector<int> removed;                         // tags
    Journal raised;
};

class CallbackListRemove : public ::testing::TestWithParam<RemoveCase> {};

// All additions are made before the first removal.
TEST_P(CallbackListRemove, RaisesWhatIsLeftInOrder) {
    const RemoveCase& c = GetParam();
    Journal journal;
    CallbackList<int> slot;
    // Its address serves as the identity; its value is never read.
    const int owner = 0;
    for (const auto& [tag, note] : c.added)
        slot.Add(&owner, static_cast<std::uintptr_t>(tag), [&journal, n = note](int) { journal.push_back(n); });
    for (int tag : c.removed) slot.Remove(&owner, static_cast<std::uintptr_t>(tag));
    slot.Invoke(0);
    EXPECT_EQ(journal, c.raised);
    // Each remaining handler writes exactly one note, so the count must equal the number of notes.
    EXPECT_EQ(slot.Count(), c.raised.size());
}

// Unlike the bus, a slot keeps equal additions apart. From first(1), other(2), second(1), removing
// tag 1 takes "second" and leaves first, other; removing it again takes "first" and leaves other.
INSTANTIATE_TEST_SUITE_P(
    Slots, CallbackListRemove,
    ::testing::Values(
        RemoveCase{"AddingTwiceCallsTwice", {{1, "a"}, {1, "a"}}, {}, {"a", "a"}},
        RemoveCase{"RemovalTakesTheMostRecentEqualAddition",
                   {{1, "first"}, {2, "other"}, {1, "second"}}, {1}, {"first", "other"}},
        RemoveCase{"RemovingTwiceTakesBoth", {{1, "first"}, {2, "other"}, {1, "second"}}, {1, 1}, {"other"}},
        RemoveCase{"UnknownRemovalChangesNothing", {{1, "a"}, {2, "b"}}, {3}, {"a", "b"}},
        RemoveCase{"EmptySlotRaisesNothing", {}, {1}, {}}),
    [](const ::testing::TestParamInfo<RemoveCase>& info) { return std::string(info.param.name); });

TEST(CallbackListTest, AMethodAddedThroughADerivedPointerIsRemovedThroughIt) {
    Journal journal;
    Derived a, b;
    a.journal = b.journal = &journal;
    CallbackList<int> slot;
    slot.Add(&a, &Base::OnValue);
    slot.Add(&b, &Base::OnValue);
    // Must take a's entry although b's is the more recent: the method is the same but the object
    // differs.
    slot.Remove(&a, &Base::OnValue);
    slot.Invoke(7);
    EXPECT_EQ(journal, (Journal{"base 7"}));
    EXPECT_EQ(slot.Count(), 1u);
}

TEST(CallbackListTest, HandlersAddedByIdAndByIdentityAreRemovedOnlyTheirOwnWay) {
    Journal journal;
    ActionList slot;
    // The id returned by this form of Add is the handle for removing it.
    const int id = slot.Add([&] { journal.push_back("by id"); });
    // A null owner with tag 0 is still an identity of its own, not a mark for "none".
    slot.Add(nullptr, 0, [&] { journal.push_back("null owner"); });
    slot.Remove(nullptr, 0);  // the keyed one, not the one without identity
    slot.Remove(id + 1);      // no such id
    slot.Invoke();
    EXPECT_EQ(journal, (Journal{"by id"}));
    slot.Remove(id);
    EXPECT_TRUE(slot.Empty());
}

// The opposite of the bus, where changes act within the running dispatch. Here the handler removes
// tag 2 and adds tag 3 during the raise, yet "removed" still runs and "late" waits for the next
// one.
TEST(CallbackListTest, ChangesWhileRaisingTakeEffectFromTheNextRaise) {
    Journal journal;
    ActionList slot;
    const int owner = 0;
    slot.Add(&owner, 1, [&] {
        journal.push_back("remover");
        slot.Remove(&owner, 2);
        slot.Add(&owner, 3, [&] { journal.push_back("late"); });
    });
    slot.Add(&owner, 2, [&] { journal.push_back("removed"); });
    slot.Invoke();
    EXPECT_EQ(journal, (Journal{"remover", "removed"}));
    journal.clear();
    // Takes the remover out first, as it would otherwise run again and add one more "late"
    // handler.
    slot.Remove(&owner, 1);
    slot.Invoke();
    EXPECT_EQ(journal, (Journal{"late"}));
}

}  // namespace
