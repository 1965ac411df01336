// Hit testers and the event system: who gets a tap when graphics overlap, what does not block it.
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/core/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Display.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask.h"
#include "engine/render/ui_draw/UiDrawList.h"
#include "ui/QvGraphicRaycaster.h"

namespace uitest {
namespace {

using eng::GameObject;
using eng::Vec2;

// Checks which UI object receives a pointer, by building small canvases in a live engine and
// either asking for the raycast hits directly or queuing touches and running frames. HitTest
// supplies the builders; the parameterised suites run one scene with both raycasters, and the
// tests after them use the one that reports a single graphic per canvas. Expected positions are
// worked out on a 750 x 1334 screen whose middle is CENTRE. Click counters and logs live in the
// test body and are reached by pointer.
enum class Tester { Standard, FrontMostOnly };

class HitTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        eng::UiSystem::Install(*engine_, nullptr, true);
    }
    // The tester chosen here decides how many hits a canvas reports: for two overlapping graphics
    // the standard raycaster gives both, the other only the front one.
    GameObject* MakeCanvas(Tester tester, int sortingOrder = 0) {
        GameObject* go = engine_->scene().CreateGameObject("Canvas");
        auto* c = go->AddComponent<eng::Canvas>();
        c->sortingOrder = sortingOrder;
        if (tester == Tester::Standard) go->AddComponent<eng::GraphicRaycaster>();
        else go->AddComponent<QvGraphicRaycaster>();
        return go;
    }
    // A centred image of the given size at an offset from the canvas centre.
    GameObject* MakeImage(GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
        GameObject* go = engine_->scene().CreateGameObject(name, &parent->transform());
        eng::RectData& r = go->transform().EnsureRect();
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        go->AddComponent<eng::UiImage>();
        return go;
    }
    // The listener keeps the raw clicks pointer, so the counter must outlive any tap on the
    // button.
    eng::Button* MakeButton(GameObject* parent, const char* name, Vec2 pos, Vec2 size, int* clicks) {
        GameObject* go = MakeImage(parent, name, pos, size);
        auto* b = go->AddComponent<eng::Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    std::vector<eng::RaycastResult> Hits(Vec2 p) {
        std::vector<eng::RaycastResult> hits;
        eng::EventSystem::RaycastAll(eng::PointerEventData{0, p, p}, hits);
        return hits;
    }
    static constexpr Vec2 CENTRE{375.f, 667.f};
};

struct OverlapCase {
    const char* name;
    Tester tester;
    size_t hits;
};

class OverlappingButtons : public HitTest, public ::testing::WithParamInterface<OverlapCase> {};

// Relative to the centre, Back spans x -150 to 150 and Front -50 to 250. The tap at 50 lies in
// both, the one at -120 in Back alone.
TEST_P(OverlappingButtons, OnlyTheFrontOneGetsTheTap) {
    GameObject* canvas = MakeCanvas(GetParam().tester);
    int back = 0, front = 0;
    MakeButton(canvas, "Back", Vec2(0.f), Vec2(300.f), &back);
    MakeButton(canvas, "Front", Vec2(100.f, 0.f), Vec2(300.f), &front);  // later sibling: drawn in front

    const auto hits = Hits(CENTRE + Vec2(50.f, 0.f));
    ASSERT_EQ(hits.size(), GetParam().hits);
    EXPECT_EQ(hits.front().gameObject->name(), "Front");
    Tap(CENTRE + Vec2(50.f, 0.f));
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    Tap(CENTRE - Vec2(120.f, 0.f));  // only the back one is there
    EXPECT_EQ(back, 1);
}

INSTANTIATE_TEST_SUITE_P(Testers, OverlappingButtons,
                         ::testing::Values(OverlapCase{"Standard", Tester::Standard, 2},
                                           OverlapCase{"FrontMostOnly", Tester::FrontMostOnly, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Something in front of a button: whether the button still gets the tap.
struct CoverCase {
    const char* name;
    std::function<void(GameObject& cover)> setUp;
    bool buttonGetsTap;
};

class CoveredButton : public HitTest,
                      public ::testing::WithParamInterface<std::tuple<Tester, CoverCase>> {};

// The cover is a later sibling and 400 units wide against the button's 200, so it lies in front of
// the whole button and the tap succeeds only if the cover is passed over.
TEST_P(CoveredButton, OnlyHitTestableGraphicsHideIt) {
    const auto& [tester, c] = GetParam();
    GameObject* canvas = MakeCanvas(tester);
    int clicks = 0;
    MakeButton(canvas, "Button", Vec2(0.f), Vec2(200.f), &clicks);
    GameObject* cover = MakeImage(canvas, "Cover", Vec2(0.f), Vec2(400.f));
    c.setUp(*cover);
    Tap(CENTRE);
    EXPECT_EQ(clicks, c.buttonGetsTap ? 1 : 0);
}

// Combine runs the five covers with both testers, ten tests in all. Alpha 0 does not let a tap
// through: Transparent blocks just as Plain does, unlike a cleared raycastTarget, a group with
// blocksRaycasts off or an inactive object.
INSTANTIATE_TEST_SUITE_P(
    Covers, CoveredButton,
    ::testing::Combine(
        ::testing::Values(Tester::Standard, Tester::FrontMostOnly),
        ::testing::Values(
            CoverCase{"HitTestOff", [](GameObject& g) { g.GetComponent<eng::UiImage>()->raycastTarget = false; }, true},
            CoverCase{"GroupLetsThrough",
                      [](GameObject& g) { g.AddComponent<eng::CanvasGroup>()->blocksRaycasts = false; }, true},
            CoverCase{"Hidden", [](GameObject& g) { g.SetActive(false); }, true},
            CoverCase{"Transparent", [](GameObject& g) { g.GetComponent<eng::UiImage>()->color.a = 0.f; }, false},
            CoverCase{"Plain", [](GameObject&) {}, false})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) == Tester::Standard ? "Standard" : "FrontMostOnly") + "_" +
               std::get<1>(info.param).name;
    });

// The single hit is a rule within one canvas, so two canvases give two results, ordered by
// sortingOrder: 10 before 0. Only the first result gets the click.
TEST_F(HitTest, EachCanvasReportsItsOwnFrontMostAndTheHigherCanvasWins) {
    GameObject* low = MakeCanvas(Tester::FrontMostOnly, 0);
    GameObject* high = MakeCanvas(Tester::FrontMostOnly, 10);
    int lowClicks = 0, highClicks = 0;
    MakeButton(high, "High", Vec2(0.f), Vec2(100.f), &highClicks);  // made first, sorts above anyway
    MakeButton(low, "Low", Vec2(0.f), Vec2(100.f), &lowClicks);
    const auto hits = Hits(CENTRE);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "High");
    EXPECT_EQ(hits[0].sortingOrder, 10);
    Tap(CENTRE);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
}

TEST_F(HitTest, PointerOffTheCanvasDisplayOrScreenFindsNothing) {
    GameObject* canvas = MakeCanvas(Tester::FrontMostOnly);
    // The image is larger than the screen: it spans x -625 to 1375 and y -333 to 1667. Both
    // outside points below therefore lie within the image, and are refused for being off the 750 x
    // 1334 screen.
    MakeImage(canvas, "Full", Vec2(0.f), Vec2(2000.f));
    EXPECT_EQ(Hits(CENTRE).size(), 1u);
    EXPECT_TRUE(Hits(Vec2(-5.f, 10.f)).empty());
    EXPECT_TRUE(Hits(Vec2(10.f, 1400.f)).empty());
    // The z of the returned vector is the display index; 1 does not match the canvas's display.
    eng::Display::SetRelativeMouse([](Vec2 p) { return eng::Vec3(p, 1.f); });  // on a second display
    EXPECT_TRUE(Hits(CENTRE).empty());
    eng::Display::SetRelativeMouse([](Vec2 p) { return eng::Vec3(p, 0.f); });
    EXPECT_EQ(Hits(CENTRE).size(), 1u) << "the canvas's own display";
    // The hook is static and would otherwise stay in place for later tests.
    eng::Display::SetRelativeMouse(nullptr);
}

TEST_F(HitTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    GameObject* canvas = MakeCanvas(Tester::FrontMostOnly);
    int a = 0, b = 0;
    eng::Button* buttonA = MakeButton(canvas, "A", Vec2(-200.f, 0.f), Vec2(150.f), &a);
    MakeButton(canvas, "B", Vec2(200.f, 0.f), Vec2(150.f), &b);
    // Queued y is flipped against the screen height; at the centre both forms give 667.
    const float y = 1334.f - CENTRE.y;
    eng::Input::QueuePointer(0, CENTRE.x - 200.f, y, eng::TouchPhase::Began);
    Advance(0.2f);
    EXPECT_TRUE(buttonA->pressed());
    EXPECT_NEAR(buttonA->transform().localScale().x, buttonA->pressedScale, 1e-4f) << "press pops the button";
    // A covers x 100 to 250 and B 500 to 650, so the pointer goes down at 175 and comes up at 575.
    // Neither counts it as a click, and A still drops its pressed state and scale.
    eng::Input::QueuePointer(0, CENTRE.x + 200.f, y, eng::TouchPhase::Moved);
    eng::Input::QueuePointer(0, CENTRE.x + 200.f, y, eng::TouchPhase::Ended);
    Advance(0.2f);
    EXPECT_EQ(a + b, 0);
    EXPECT_FALSE(buttonA->pressed());
    EXPECT_FLOAT_EQ(buttonA->transform().localScale().x, 1.f);

    buttonA->interactable = false;
    Tap(CENTRE - Vec2(200.f, 0.f));
    EXPECT_EQ(a, 0);
    EXPECT_FLOAT_EQ(buttonA->transform().localScale().x, 1.f);
}

TEST_F(HitTest, RectMaskClipsDrawingAndTaps) {
    GameObject* canvas = MakeCanvas(Tester::FrontMostOnly);
    GameObject* view = MakeImage(canvas, "View", Vec2(0.f), Vec2(200.f));
    view->GetComponent<eng::UiImage>()->raycastTarget = false;
    view->AddComponent<eng::RectMask>();
    int clicks = 0;
    // View covers x 275 to 475 and Row 425 to 625, leaving 425 to 475 visible. The tap at 455
    // lands there; the one at 555 is on Row but outside the mask.
    MakeButton(view, "Row", Vec2(150.f, 0.f), Vec2(200.f, 50.f), &clicks);  // half outside the view

    Tap(CENTRE + Vec2(80.f, 0.f));
    EXPECT_EQ(clicks, 1);
    Tap(CENTRE + Vec2(180.f, 0.f));
    EXPECT_EQ(clicks, 1) << "the masked-away part takes no tap";

    eng::UiDrawList list;
    eng::UiSystem::DrawCanvases(list, nullptr, {});
    ASSERT_FALSE(list.Batches().empty());
    // The last batch holds Row, the last thing drawn, and its clip is the View rect: 375 - 100 =
    // 275 and 667 - 100 = 567, each side 200.
    const eng::UiBatch& b = list.Batches().back();
    EXPECT_TRUE(b.clipped);
    EXPECT_EQ(b.clip, (eng::Rect{275.f, 567.f, 200.f, 200.f}));
}

// A pointer target that journals what reaches it.
struct PointerProbe : eng::Component, eng::PointerTarget {
    // Not owned, and the handlers use it unchecked: set it before the first event arrives.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(const eng::PointerEventData&) override { log->push_back("enter"); }
    void OnPointerExit(const eng::PointerEventData&) override { log->push_back("exit"); }
    void OnPointerDown(const eng::PointerEventData&) override { log->push_back("down"); }
    void OnPointerUp(const eng::PointerEventData&) override { log->push_back("up"); }
    void OnPointerClick(const eng::PointerEventData&) override { log->push_back("click"); }
};

TEST_F(HitTest, PointerEventsGoToTheNearestTargetAboveTheHitGraphic) {
    GameObject* canvas = MakeCanvas(Tester::FrontMostOnly);
    GameObject* card = engine_->scene().CreateGameObject("Card", &canvas->transform());
    card->transform().EnsureRect().sizeDelta = Vec2(200.f);
    std::vector<std::string> log;
    card->AddComponent<PointerProbe>()->log = &log;
    MakeImage(card, "Icon", Vec2(0.f), Vec2(100.f));  // the graphic; the card above it takes the events
    const float y = 1334.f - CENTRE.y;
    auto step = [&](float x, eng::TouchPhase phase) {
        eng::Input::QueuePointer(0, x, y, phase);
        engine_->Frame(1.f / 60.f);
    };
    step(CENTRE.x, eng::TouchPhase::Moved);
    step(CENTRE.x, eng::TouchPhase::Began);
    // Icon spans x 325 to 425, so 675 is off it. The card that took the press still gets the
    // release, after its exit, but no click.
    step(CENTRE.x + 300.f, eng::TouchPhase::Moved);
    step(CENTRE.x + 300.f, eng::TouchPhase::Ended);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "exit", "up"})) << "released elsewhere: no click";
    log.clear();
    // The pointer was last away from the card, so the press itself brings an enter first.
    step(CENTRE.x, eng::TouchPhase::Began);
    step(CENTRE.x, eng::TouchPhase::Ended);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "up", "click"}));
}

TEST_F(HitTest, WorldCanvasIsHitThroughTheCameraAtItsDistance) {
    GameObject* camGo = engine_->scene().CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<eng::Camera>();
    GameObject* canvasGo = engine_->scene().CreateGameObject("WorldCanvas");
    canvasGo->transform().SetPosition(eng::Vec3(0.f, 0.f, 10.f));
    // At scale 0.01 the 400-unit canvas is 4 world units wide and the button 1, seen from 10 units
    // away by a camera left at its default pose.
    canvasGo->transform().SetLocalScale(eng::Vec3(0.01f));
    canvasGo->transform().EnsureRect().sizeDelta = Vec2(400.f);
    canvasGo->AddComponent<eng::Canvas>()->renderMode = eng::RenderMode::WorldSpace;
    canvasGo->AddComponent<QvGraphicRaycaster>();
    int clicks = 0;
    MakeButton(canvasGo, "Collect", Vec2(0.f), Vec2(100.f), &clicks);

    const auto hits = Hits(CENTRE);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 10.f, 1e-3f);
    EXPECT_TRUE(Hits(Vec2(10.f, 10.f)).empty());
    Tap(CENTRE);
    EXPECT_EQ(clicks, 1);
    // Half a turn about y shows the camera the back of the canvas, and hits from behind are
    // dropped.
    canvasGo->transform().SetEulerAngles(eng::Vec3(0.f, 180.f, 0.f));  // turned away from the camera
    EXPECT_TRUE(Hits(CENTRE).empty());
}

}  // namespace
}  // namespace uitest
