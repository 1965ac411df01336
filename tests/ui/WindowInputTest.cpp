// Windows under the pointer: the outside-tap button, the mask that shields what is behind, GUI
// buttons, and window prefabs built from widget data.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Text.h"
#include "data/DataHooks.h"
#include "data/lang/LangProxy.h"
#include "frame/FrameHooks.h"
#include "frame/ToolMgr.h"
#include "frame/WindowOpener.h"
#include "frame/Util.h"
#include "ui/UISpriteLoader.h"
#include "ui/UiControlLocator.h"
#include "game/BootWiring.h"

namespace uitest {
namespace {

using eng::Json;
using eng::Vec2;

// Drives windows with queued pointer input on an engine whose UI system is installed without a
// renderer. SetUp adds the UI root, then the tests write prefabs, open or fetch the windows
// through the window manager and check what a tap reaches. Two fixed points do most of the work,
// one on the content panel and one below it. Other tests cover the hooks between the frame code
// and the UI, sprites cut from an atlas description, and immediate-mode buttons.
class WindowInput : public UiFixture {
protected:
    // The base SetUp has to run first: it creates the engine that Install needs and copies the
    // UIRoot prefab that MakeRoot instantiates.
    void SetUp() override {
        UiFixture::SetUp();
        eng::UiSystem::Install(*engine_, nullptr, true);
        MakeRoot();
    }
    // A 300 x 300 content panel in the window's centre, hit-testable but not a button.
    static Json Content() {
        return Json::array({{{"name", "Root"},
                             {"transform", {{"size", {300, 300}}}},
                             {"components", Json::array({{{"type", "Image"}, {"color", "#FFFFFF"}}})}}});
    }
    // Bottom-left origin, on the 750 x 1334 screen. The 300 x 300 panel spans x 225 to 525 and y
    // 517 to 817, so CENTRE is on it and OUTSIDE, at y 100, is well below it.
    static constexpr Vec2 CENTRE{375.f, 667.f};
    static constexpr Vec2 OUTSIDE{375.f, 100.f};
};

TEST_F(WindowInput, TappingOutsideTheContentClosesAWindowThatAsksForIt) {
    WriteWindow("Dialog", {{"windowType", "Modal"}, {"closeOnEmpty", true}, {"mask", true}}, Content());
    WindowMgr::Instance().OpenWindow("Dialog");
    BaseWindow* w = Window("Dialog");
    // closeOnEmpty is what gives the window this button. At sibling index 0 it gets only the taps
    // that the content in front of it does not take.
    ASSERT_TRUE(w->emptyClose);
    EXPECT_EQ(w->emptyClose->name(), "EmptyClose");
    EXPECT_EQ(w->emptyClose->transform().GetSiblingIndex(), 0) << "behind all content";

    // The content has no button, but its image is a hit target, so the tap ends there and does not
    // fall through to EmptyClose.
    Tap(CENTRE);
    EXPECT_TRUE(w->hasOpen) << "a tap on the content keeps it open";
    Tap(OUTSIDE);
    EXPECT_FALSE(w->hasOpen);
    EXPECT_TRUE(WindowMgr::Instance().openList.empty());
}

TEST_F(WindowInput, AMaskShieldsTheWindowsBehindIt) {
    int clicks = 0;
    // The button sits 567 below the screen centre, 667 - 567 = 100, so its centre is exactly
    // OUTSIDE and a tap there hits it as long as nothing lies in front.
    WriteWindow("Main", {},
                Json::array({{{"name", "btnStart"},
                              {"transform", {{"size", {200, 100}}, {"anchoredPosition", {0, -567}}}},
                              {"components", Json::array({{{"type", "Image"}}, {{"type", "Button"}}})}}}));
    WriteWindow("Popup", {{"mask", true}}, Content());
    WindowMgr::Instance().OpenWindow("Main");
    auto* button = Window("Main")->transform().Find("btnStart")->gameObject()->GetComponent<eng::Button>();
    button->onClick.AddListener([&] { ++clicks; });
    Tap(OUTSIDE);
    EXPECT_EQ(clicks, 1);
    // Scripts find the control by window and path (top-left pixels).
    const auto centre = UiControlCentre("Main", "btnStart");
    ASSERT_TRUE(centre);
    EXPECT_FLOAT_EQ(centre->x, OUTSIDE.x);
    // The locator answers in top-left pixels: 1334 - 100 = 1234.
    EXPECT_FLOAT_EQ(centre->y, 1334.f - OUTSIDE.y);
    EXPECT_FALSE(UiControlCentre("Main", "btnNope"));
    // Popup has been written but not opened yet, so it has no control to locate, just as an
    // unknown path has none.
    EXPECT_FALSE(UiControlCentre("Popup", ""));

    WindowMgr::Instance().OpenWindow("Popup");  // same canvas, in front, with its mask behind it
    Tap(OUTSIDE);
    EXPECT_EQ(clicks, 1) << "the mask takes the tap";
    // The mask goes with its window, so the same tap reaches Main's button again and the count
    // rises from 1 to 2.
    WindowMgr::Instance().CloseWindow("Popup");
    Tap(OUTSIDE);
    EXPECT_EQ(clicks, 2);
}

TEST_F(WindowInput, TheFrameOpensWindowsAndAsksAboutThePointerThroughTheBridge) {
    WriteWindow("LoadingWindow", {{"windowType", "System"}}, Content());
    ConnectUiToFrame();
    FrameWindows::Open("LoadingWindow");
    EXPECT_EQ(WindowMgr::Instance().openList, (std::vector<std::string>{"LoadingWindow"}));
    EXPECT_TRUE(eng::EventSystem::IsPointerOverUI(CENTRE));
    // This window has neither a mask nor closeOnEmpty, so nothing of it lies under a point beside
    // the content.
    EXPECT_FALSE(eng::EventSystem::IsPointerOverUI(OUTSIDE));
    // The queue takes top-left pixels, hence the flip. BeginFrame takes in the queued move without
    // running a whole engine frame, which is enough for CheckClickOnUI to see the pointer.
    eng::Input::QueuePointer(0, CENTRE.x, 1334.f - CENTRE.y, eng::TouchPhase::Moved);
    eng::Input::BeginFrame();
    EXPECT_TRUE(ToolMgr::Instance().CheckClickOnUI());
    // LoadingWindow's prefab names no group, and closing group 0 takes it out of the open list.
    FrameWindows::CloseGroup(0);
    EXPECT_TRUE(WindowMgr::Instance().openList.empty());

    eng::GameObject* label = engine_->scene().CreateGameObject("Label");
    label->AddComponent<eng::Text>()->SetText("LEVEL");
    const DataHooks& lang = DataHooks::Get();
    // Asserted before the calls below, which go through the text hooks themselves.
    ASSERT_TRUE(lang.TextWidgets());
    EXPECT_TRUE(lang.hasText(*label));
    lang.setText(*label, "START");
    EXPECT_EQ(lang.getText(*label), "START");
    EXPECT_FALSE(lang.hasText(*engine_->scene().CreateGameObject("Bare")));
    // Undoes ConnectUiToFrame, so the hooks do not stay in place for later tests.
    DisconnectUiFromFrame();
}

TEST_F(WindowInput, WidgetsComeOutOfPrefabDataWithTheirSprites) {
    WriteFile("Atlas/Common.atlas.json", R"({"texture": "Atlas/Common", "size": [256, 128],
        "sprites": {"btn_green": {"rect": [64, 32, 128, 64], "border": [16, 16, 16, 16]}}})");
    WriteFile("ui/Win_Shop.prefab.json", R"({"name": "Shop", "components": [
        {"type": "ProbeWindow", "className": "Shop"}, {"type": "WindowInfo", "windowType": 1, "group": 3}],
      "children": [
        {"name": "btnBuy", "transform": {"anchor": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 40]},
         "components": [{"type": "Image", "imageType": "Sliced", "atlas": "Common", "sprite": "btn_green",
                         "nativeSize": true},
                        {"type": "Button", "pressedScale": 0.9}],
         "children": [{"name": "Text", "components": [
            {"type": "Text", "text": "<color=#FFD700>100</color> gems", "fontSize": 36,
             "alignment": "MiddleCenter", "outlineWidth": 2, "outlineColor": "#202020"}]}]}]})");
    // The capture has to exist before the window is made, so that errors raised while building the
    // prefab are counted.
    eng::LogCapture log;
    // Asking for the window is enough to build it; this test never opens it.
    BaseWindow* shop = Window("Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
    log.Clear();
    EXPECT_EQ(shop->GetWindowInfo().group, 3);
    // The prefab gives the type as the number 1, while other tests write the name "Modal"; both
    // forms are read.
    EXPECT_EQ(shop->GetWindowInfo().windowType, WindowType::Modal);
    eng::GameObject* buy = shop->transform().Find("btnBuy")->gameObject();
    auto* img = buy->GetComponent<eng::UiImage>();
    ASSERT_TRUE(img->sprite());
    // The rect is 128 x 64 at (64, 32) in a 256 x 128 texture: u runs from 64/256 = 0.25 to
    // 192/256 = 0.75, and v from 32/128 = 0.25 to 96/128 = 0.75.
    EXPECT_EQ(img->sprite()->uv, eng::Vec4(0.25f, 0.25f, 0.75f, 0.75f));
    EXPECT_EQ(img->sprite()->border, eng::Vec4(16.f));
    // The prefab gives the button no size of its own; nativeSize takes it from the sprite's rect.
    EXPECT_EQ(buy->transform().rect()->sizeDelta, Vec2(128.f, 64.f)) << "native size";
    EXPECT_FLOAT_EQ(buy->GetComponent<eng::Button>()->pressedScale, 0.9f);
    auto* text = buy->transform().Find("Text")->gameObject()->GetComponent<eng::Text>();
    EXPECT_EQ(text->text(), "<color=#FFD700>100</color> gems");
    EXPECT_EQ(text->alignment, eng::TextAnchor::MiddleCenter);
    EXPECT_FALSE(text->raycastTarget) << "labels do not take taps from their buttons";

    // Game code swaps sprites through the frame's helper and the game's loader.
    Util::SetSprite(img, "btn_green", "Common", false, LoadUISprite);
    EXPECT_TRUE(img->sprite());
    // The atlas has no btn_red. The image loses its old sprite instead of keeping btn_green, and
    // two errors are logged.
    Util::SetSprite(img, "btn_red", "Common", false, LoadUISprite);
    EXPECT_FALSE(img->sprite());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Load_UISprite: sprite = btn_red, failed!"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Sprite is null Common/btn_red"));

    WriteFile("ui/Win_Broken.prefab.json", R"({"name": "Broken", "components": [
        {"type": "ProbeWindow", "className": "Broken"},
        {"type": "Image", "atlas": "Common", "sprite": "nope"}]})");
    // The returned window is not needed: the missing sprite is reported while the prefab is being
    // built.
    Window("Broken");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Sprite is null Common/nope"));
}

TEST_F(WindowInput, GuiButtonsClickOnAPressAndReleaseInside) {
    struct Panel : eng::Component {
        int clicks = 0;
        eng::Rect rect{10, 10, 200, 80};  // top-left origin
        void OnGUI() override {
            // Button both draws and answers, returning true when a click is complete, so the
            // counter shows how many clicks were reported.
            if (eng::GUI::Button(rect, "FPS: 60")) ++clicks;
            eng::GUI::Label({10, 100, 200, 40}, "Dev Test");
        }
    };
    auto* panel = engine_->scene().CreateGameObject("Panel")->AddComponent<Panel>();
    // The rect counts from the top and Tap from the bottom. Tap turns 1334 - 50 back into 50, and
    // (50, 50) lies inside x 10 to 210, y 10 to 90.
    Tap(Vec2(50.f, 1334.f - 50.f));
    EXPECT_EQ(panel->clicks, 1);
    // Pressed inside, released outside: no click.
    eng::Input::QueuePointer(0, 50.f, 50.f, eng::TouchPhase::Began);
    engine_->Frame(1.f / 60.f);
    eng::Input::QueuePointer(0, 500.f, 500.f, eng::TouchPhase::Ended);
    engine_->Frame(1.f / 60.f);
    // A whole tap at x 500 is right of the button's edge at 210, so the total stays at the 1 from
    // the first tap.
    Tap(Vec2(500.f, 1334.f - 50.f));
    EXPECT_EQ(panel->clicks, 1);
}

}  // namespace
}  // namespace uitest
