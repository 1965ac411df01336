// The window manager's scenarios: making, opening, closing, groups, masks, animations, counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/MaskItemView.h"
#include "ui/UIRootTwoD.h"

namespace uitest {
namespace {

using eng::Json;

// Checks the window manager with prefabs written for each test, largely by comparing the journal
// of hooks with the exact order expected. The tests also follow a window's hasOpen flag, its place
// in openList, its active state, its sibling index and its mask. Take empties the journal, so a
// comparison covers just the hooks since the previous Take. Animated cases move time with Advance,
// and two parameterised suites repeat one scenario over several animations and over prefabs that
// cannot become windows. Tip serves the test that asks for a window by class instead of by name.
struct Tip : BaseWindowWrapper<Tip> {
    static constexpr std::string_view CLASS_NAME = "TipWindow";
};

class WindowMgrTest : public UiFixture {
protected:
    // MakeRoot needs the UIRoot prefab that the base SetUp copies. NoRootInScene derives from
    // UiFixture directly to do without this root.
    void SetUp() override {
        UiFixture::SetUp();
        MakeRoot();
    }
    WindowMgr& mgr() { return WindowMgr::Instance(); }
    static int Count(const Journal& j, const std::string& entry) {
        return static_cast<int>(std::count(j.begin(), j.end(), entry));
    }
};

TEST_F(WindowMgrTest, OpenAndCloseRunTheHooksInProtocolOrderAndLandOnTheTypesCanvas) {
    WriteWindow("Dialog", {{"windowType", "Modal"}});
    mgr().OpenWindow("Dialog");
    // No open animation is set, so OnOpen comes within the OpenWindow call, before any frame runs.
    EXPECT_EQ(Take(), (Journal{"Dialog.InitCtrl", "Dialog.OnPreOpen", "Dialog.InitMsg", "Dialog.OnOpen"}));
    BaseWindow* w = Window("Dialog");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->gameObject()->name(), "Win_Dialog");
    EXPECT_TRUE(w->gameObject()->activeSelf());
    EXPECT_EQ(w->transform().parent()->gameObject()->name(), "ModalPanel");
    EXPECT_EQ(mgr().openList, (std::vector<std::string>{"Dialog"}));

    mgr().CloseWindow("Dialog");
    EXPECT_EQ(Take(), (Journal{"Dialog.ClearMsg", "Dialog.OnPreClose", "Dialog.OnClose"}));
    // Closing hides the window but keeps the object, so w can still be used here.
    EXPECT_FALSE(w->gameObject()->activeSelf());
    EXPECT_TRUE(mgr().openList.empty());
}

TEST_F(WindowMgrTest, OpeningAGroupMemberClosesTheOtherWithItsCloseAnimationOnUnscaledTime) {
    // Only A has a close animation. It lasts 0.3 s, so the check after 0.15 s falls inside it, and
    // 0.15 + 0.2 = 0.35 s is past its end.
    WriteWindow("A", {{"group", 2}, {"closeAnimType", "Scale"}, {"animTime", 0.3}});
    WriteWindow("B", {{"group", 2}});
    WriteWindow("Free", {{"group", 0}});
    WriteWindow("Other", {{"group", 0}});
    mgr().OpenWindow("A");
    mgr().OpenWindow("Free");
    Take();
    eng::Time::SetTimeScale(0.f);  // a paused game still animates its windows

    mgr().OpenWindow("B");
    // B is made first, then A starts to close, and only then does B open. A.OnClose is not here
    // yet because it waits for the animation.
    EXPECT_EQ(Take(), (Journal{"B.InitCtrl", "A.ClearMsg", "A.OnPreClose", "B.OnPreOpen", "B.InitMsg", "B.OnOpen"}));
    // A leaves the list when its close starts, not when it ends, and B is added at the back.
    EXPECT_EQ(mgr().openList, (std::vector<std::string>{"Free", "B"}));
    BaseWindow* a = Window("A");
    EXPECT_FALSE(a->hasOpen);
    EXPECT_TRUE(a->gameObject()->activeSelf()) << "still visible while its close animation runs";

    Advance(0.15f);
    EXPECT_GT(a->transform().localScale().x, 0.f);
    EXPECT_LT(a->transform().localScale().x, 1.f);
    Advance(0.2f);
    EXPECT_EQ(Take(), (Journal{"A.OnClose"}));
    EXPECT_FALSE(a->gameObject()->activeSelf());

    // Group 0 is no group: another group-0 window leaves the first alone.
    mgr().OpenWindow("Other");
    EXPECT_TRUE(Window("Free")->hasOpen);
    EXPECT_EQ(mgr().openList, (std::vector<std::string>{"Free", "B", "Other"}));
}

TEST_F(WindowMgrTest, ReopeningAnOpenWindowChangesNothing) {
    WriteWindow("A", {{"mask", true}});
    WriteWindow("B", {});
    mgr().OpenWindow("A");
    mgr().OpenWindow("B");
    Take();
    BaseWindow* a = Window("A");
    // Taken while B is already in front of A, so reopening A would change it if that raised the
    // window.
    const int index = a->transform().GetSiblingIndex();

    mgr().OpenWindow("A");
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(a->transform().GetSiblingIndex(), index);
    EXPECT_LT(index, Window("B")->transform().GetSiblingIndex());
    // A second entry would mean that reopening had asked for another mask.
    EXPECT_EQ(mgr().maskItemViewList.size(), 1u);
    EXPECT_EQ(mgr().openList, (std::vector<std::string>{"A", "B"}));
}

TEST_F(WindowMgrTest, ClosingANeverOpenedWindowOnlyMakesItHidden) {
    WriteWindow("A", {});
    eng::LogCapture log;
    mgr().CloseWindow("A");
    // CloseWindow makes a window that does not exist yet, hence InitCtrl. The closing hooks are
    // not run, because the window was never open.
    EXPECT_EQ(Take(), (Journal{"A.InitCtrl"}));
    BaseWindow* a = Window("A");
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(a->hasOpen);
    // Made but not open: the window is held in allList, ready for a later OpenWindow.
    EXPECT_EQ(mgr().allList.count("A"), 1u);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST_F(WindowMgrTest, TwoMaskedWindowsGetTwoMasksAndAFreedMaskIsReused) {
    WriteWindow("A", {{"mask", true}});
    WriteWindow("B", {{"mask", true}});
    WriteWindow("C", {{"mask", true}});
    mgr().OpenWindow("A");
    mgr().OpenWindow("B");
    // Copies are kept because closing a window sets its own mask member to null, while the freed
    // mask view stays in the manager's list.
    auto maskA = Window("A")->mask, maskB = Window("B")->mask;
    ASSERT_TRUE(maskA && maskB);
    ASSERT_NE(maskA->ItemGO.Get(), maskB->ItemGO.Get());
    for (const char* name : {"A", "B"}) {
        BaseWindow* w = Window(name);
        eng::Transform& m = w->mask->ItemGO->transform();
        EXPECT_EQ(m.gameObject()->name(), "Mask");
        EXPECT_EQ(m.parent(), w->transform().parent());
        EXPECT_EQ(m.GetSiblingIndex() + 1, w->transform().GetSiblingIndex()) << name << ": mask right behind";
        EXPECT_EQ(w->mask->State, UIMaskState::Use);
    }

    mgr().CloseWindow("A");
    EXPECT_EQ(maskA->State, UIMaskState::None);
    EXPECT_FALSE(maskA->ItemGO->activeSelf());
    EXPECT_EQ(Window("A")->mask, nullptr);

    mgr().OpenWindow("C");
    EXPECT_EQ(Window("C")->mask, maskA);
    EXPECT_TRUE(maskA->ItemGO->activeSelf());
    // Three windows have asked for a mask by now, but C took the one A gave back, so there are
    // still two.
    EXPECT_EQ(mgr().maskItemViewList.size(), 2u);
    // Reuse also moves the mask: it was behind A and now sits directly behind C.
    EXPECT_EQ(maskA->ItemGO->transform().GetSiblingIndex() + 1, Window("C")->transform().GetSiblingIndex());
}

// Closing during the open animation: OnOpen never comes, and the close starts where the open stopped
// (the position animation by its definition restarts from the open position).
struct MidOpenCase {
    const char* anim;
    std::function<float(BaseWindow&)> value;  // the animated property, 1 when fully open
    bool restartsFromOpen = false;
};

class CloseDuringOpen : public WindowMgrTest, public ::testing::WithParamInterface<MidOpenCase> {};

TEST_P(CloseDuringOpen, StopsTheOpenTweenAndClosesFromWhereItWas) {
    const MidOpenCase& c = GetParam();
    WriteWindow("A", {{"openAnimType", c.anim},
                      {"closeAnimType", c.anim},
                      {"animTime", 1.0},
                      {"defaultPos", {0, -1000, 0}},
                      {"openPos", {0, 0, 0}}});
    mgr().OpenWindow("A");
    BaseWindow& a = *Window("A");
    // Half of the 1 s animation. The bounds below want the value past the middle but clearly not
    // finished, which leaves room for an eased curve.
    Advance(0.5f);
    const float mid = c.value(a);
    EXPECT_GT(mid, 0.5f);
    EXPECT_LT(mid, 0.95f);

    mgr().CloseWindow("A");
    Advance(1.f / 60.f);
    const float after = c.value(a);
    // If the open stopped at 0.75, one close frame later the value must lie between 0.65 and 0.75.
    // For the position animation the range is 0.9 to 1, wherever the open stopped.
    const float from = c.restartsFromOpen ? 1.f : mid;
    EXPECT_LT(after, from);
    EXPECT_GT(after, from - 0.1f) << "the close animation starts from " << from;
    // Longer than the 1 s close, so it has ended by now. The journal was not taken before, so the
    // counts cover the whole run, including the open that was cut short.
    Advance(1.2f);
    const Journal j = Take();
    EXPECT_EQ(Count(j, "A.OnOpen"), 0);
    EXPECT_EQ(Count(j, "A.OnClose"), 1);
    EXPECT_FALSE(a.gameObject()->activeSelf());
}

float ScaleOf(BaseWindow& w) { return w.transform().localScale().x; }
float AlphaOf(BaseWindow& w) { return w.canvasGroup->alpha; }
// Maps y from defaultPos to openPos onto 0 to 1: -1000 gives 0, -250 gives 0.75 and 0 gives 1.
float PositionOf(BaseWindow& w) { return 1.f + w.transform().localPosition().y / 1000.f; }

// ScaleAndAlpha runs twice, once read by alpha and once by scale, so both of its properties are
// followed.
INSTANTIATE_TEST_SUITE_P(Anims, CloseDuringOpen,
                         ::testing::Values(MidOpenCase{"Scale", ScaleOf}, MidOpenCase{"Alpha", AlphaOf},
                                           MidOpenCase{"ScaleAndAlpha", AlphaOf},
                                           MidOpenCase{"ScaleAndAlpha", ScaleOf},
                                           MidOpenCase{"Position", PositionOf, true}));

TEST_F(WindowMgrTest, ReopeningDuringTheCloseAnimationStopsItAndKeepsOneMask) {
    WriteWindow("A", {{"closeAnimType", "Alpha"}, {"animTime", 0.5}, {"mask", true}});
    mgr().OpenWindow("A");
    mgr().CloseWindow("A");
    // Half of the 0.5 s close, so its tween is still running when the window is opened again.
    Advance(0.25f);
    // Also drops the OnOpen of the first opening, so the one counted below belongs to the
    // reopening.
    Take();
    mgr().OpenWindow("A");
    // The close had about 0.25 s left. Running 0.5 s goes past its end, so a tween that was still
    // alive would show up as an OnClose.
    Advance(0.5f);
    const Journal j = Take();
    EXPECT_EQ(Count(j, "A.OnClose"), 0);
    EXPECT_EQ(Count(j, "A.OnOpen"), 1);
    BaseWindow& a = *Window("A");
    EXPECT_TRUE(a.gameObject()->activeSelf());
    // The interrupted close had already faded the window, and with no open animation to raise the
    // alpha, reopening itself has to restore it.
    EXPECT_FLOAT_EQ(a.canvasGroup->alpha, 1.f);
    EXPECT_EQ(mgr().maskItemViewList.size(), 1u);
    ASSERT_TRUE(a.mask);
    EXPECT_TRUE(a.mask->ItemGO->activeSelf());
}

TEST_F(WindowMgrTest, OpenAnimationReportsOnOpenWhenItEnds) {
    WriteWindow("A", {{"openAnimType", "ScaleAndAlpha"}, {"animTime", 0.3}});
    mgr().OpenWindow("A");
    EXPECT_EQ(Take(), (Journal{"A.InitCtrl", "A.OnPreOpen", "A.InitMsg"}));
    BaseWindow& a = *Window("A");
    // The start value is applied within OpenWindow, before the first frame, so the window does not
    // show at full alpha first.
    EXPECT_FLOAT_EQ(a.canvasGroup->alpha, 0.f);
    Advance(0.35f);
    EXPECT_EQ(Take(), (Journal{"A.OnOpen"}));
    EXPECT_FLOAT_EQ(a.transform().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(a.canvasGroup->alpha, 1.f);
    // A finished animation leaves no live tween behind in the window.
    EXPECT_FALSE(a.tweener.Valid());
}

TEST_F(WindowMgrTest, OpenCountLeavesTheGuideWindowOut) {
    for (const char* name : {"GuideWindow", "A", "B"}) WriteWindow(name, {});
    mgr().OpenWindow("A");
    EXPECT_EQ(mgr().GetOpenCountWithoutGuide(), 1);
    mgr().OpenWindow("GuideWindow");
    mgr().OpenWindow("B");
    // Three windows are open here, but only A and B count. Closing GuideWindow afterwards
    // therefore leaves the number at 2.
    EXPECT_EQ(mgr().GetOpenCountWithoutGuide(), 2);
    mgr().CloseWindow("GuideWindow");
    EXPECT_EQ(mgr().GetOpenCountWithoutGuide(), 2);
}

// Windows that cannot be made: one error when made, then every use says the window is null.
struct BrokenCase {
    const char* name;
    const char* prefab;  // null: no resource at all
    const char* makeError;
};

class BrokenWindow : public WindowMgrTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenWindow, StaysNoneForTheRun) {
    const BrokenCase& c = GetParam();
    // With a null prefab nothing is written, so the load itself fails. The other case has a file,
    // but no window component in it.
    if (c.prefab) WriteFile(std::string("ui/Win_") + c.name + ".prefab.json", c.prefab);
    eng::LogCapture log;
    mgr().OpenWindow(c.name);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.makeError));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, std::string("open window fail window is null ") + c.name));
    log.Clear();
    // The failure is remembered: closing logs the same "window is null" text as opening did, but
    // does not try to make the window again.
    mgr().CloseWindow(c.name);
    EXPECT_EQ(log.Count(c.makeError), 0) << "not made again";
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, std::string("open window fail window is null ") + c.name));
    EXPECT_EQ(mgr().GetWindow(c.name), nullptr);
    EXPECT_TRUE(mgr().openList.empty());
}

// The last argument names each case after its window. GoogleTest needs these names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Failures, BrokenWindow,
                         ::testing::Values(BrokenCase{"Missing", nullptr, "无法获得窗口Missing资源！"},
                                           BrokenCase{"NoScript", R"({"name": "NoScript"})",
                                                      "预制上没有挂对应的脚本:NoScript"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowMgrTest, CustomAnimationsAreNotAvailable) {
    WriteWindow("A", {{"openAnimType", "Custom"}, {"closeAnimType", "Custom"}});
    eng::LogCapture log;
    mgr().OpenWindow("A");
    mgr().CloseWindow("A");
    // One message comes from the open and one from the close.
    EXPECT_EQ(log.Count("未实现"), 2);
    // Both steps still run to the end at once, with no frame in between, just as for a window
    // without animations.
    EXPECT_EQ(Take(), (Journal{"A.InitCtrl", "A.OnPreOpen", "A.InitMsg", "A.OnOpen", "A.ClearMsg", "A.OnPreClose",
                               "A.OnClose"}));
}

TEST_F(WindowMgrTest, MissingMaskTemplateLeavesTheMaskOut) {
    // SetUp copied this template into the scratch folder. Clearing the cache afterwards keeps an
    // already loaded copy from standing in for the deleted file.
    std::filesystem::remove(root_ / "ui" / "Prefab" / "WindowMask.prefab.json");
    eng::Resources::ClearCache();
    WriteWindow("A", {{"mask", true}});
    eng::LogCapture log;
    mgr().OpenWindow("A");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Failed Load_UIPrefab from ui/Prefab/WindowMask"));
    EXPECT_TRUE(Window("A")->hasOpen);
    EXPECT_EQ(Window("A")->mask, nullptr);
}

TEST_F(WindowMgrTest, InstanceIsTheWindowOfThatClassOpenOrNot) {
    // Must come before the window is made, since the prefab names "TipWindow" as a component type.
    Tip::Register();
    WriteFile("ui/Win_TipWindow.prefab.json",
              R"({"name": "TipWindow", "components": [{"type": "TipWindow"}, {"type": "WindowInfo", "windowType": "Tips"}]})");
    // Instance makes the window on first use without opening it, already under the canvas of its
    // type, and later calls return the same object.
    Tip* tip = Tip::Instance();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip, Tip::Instance());
    EXPECT_FALSE(tip->hasOpen);
    EXPECT_EQ(tip->transform().parent()->gameObject()->name(), "TipsPanel");
    // The class stands in for the name: the list then holds "TipWindow", the CLASS_NAME of Tip.
    mgr().OpenWindow<Tip>();
    EXPECT_EQ(mgr().openList, (std::vector<std::string>{"TipWindow"}));
    tip->CloseWindow();
    EXPECT_TRUE(mgr().openList.empty());
}

class NoRootInScene : public UiFixture {};

// No MakeRoot call comes before this, so opening the window has to bring in the root and its
// panels.
TEST_F(NoRootInScene, TheFirstWindowBringsTheStandardRoot) {
    WriteWindow("A", {{"windowType", "Tips"}});
    WindowMgr::Instance().OpenWindow("A");
    eng::Transform* parent = Window("A")->transform().parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->gameObject()->name(), "TipsPanel");
    // Two levels up from the window: first TipsPanel, then the root that UIRootTwoD::Instance
    // returns.
    EXPECT_EQ(&UIRootTwoD::Instance().transform(), parent->parent());
}

}  // namespace
}  // namespace uitest
