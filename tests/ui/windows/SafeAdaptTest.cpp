// The notch shift: which systems and screen shapes move an element, and by how much.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "ui/windows/SafeAdapt.h"
#include "ui/windows/ScreenHooks.h"

namespace {

// The three characters must form a whole number by themselves: "API-28 (" gives "28 " and so 28,
// and "API- 27 " gives " 27" and so 27. "Linux-6.1-amd64" gives "6.1", which is no integer, so it
// yields -1 like text without a dash.
TEST(SafeAdaptParse, SdkLevelIsTheThreeCharactersAfterTheFirstDash) {
    const std::pair<const char*, int> cases[] = {
        {"Android OS 9 / API-28 (PKQ1/V11)", 28}, {"Android OS 7.1 / API-25 (N)", 25}, {"API- 27 ", 27},
        {"Linux 6.1", -1},                        {"Linux-6.1-amd64", -1},             {"", -1},
    };
    for (const auto& [os, level] : cases) EXPECT_EQ(SafeAdapt::ParseSdkVersion(os), level) << os;
    EXPECT_EQ(SafeAdapt::DeviceOf(0.75f), 2);
    EXPECT_EQ(SafeAdapt::DeviceOf(0.5625f), static_cast<int>(SafeAdapt::Device::Phone));
    EXPECT_EQ(SafeAdapt::DeviceOf(0.46f), static_cast<int>(SafeAdapt::Device::PhoneX));
}

class SafeAdaptTest : public ScreenFixture {
protected:
    float PlacedY(const char* os, int width, int height, bool rect = true) {
        // The level lives in a static, so it goes back to -1 to keep one call's system from
        // answering for the next.
        SafeAdapt::_sdkVersion = -1;
        const std::string text = os;
        // The closure holds its own copy of the text, because the view it returns must not point
        // at a local of this function.
        ScreenHooks::Get().osDescription.Swap([text] { return std::string_view(text); });
        eng::Input::SetScreenSize(width, height);
        eng::GameObject* go = world->engine().scene().CreateGameObject("Top");
        // The start position has to be in place before the component is added: the result is read
        // straight afterwards, with no frame run in between.
        if (rect) go->transform().EnsureRect().anchoredPosition.y = -10.f;
        go->AddComponent<SafeAdapt>();
        return rect ? go->transform().rect()->anchoredPosition.y : 0.f;
    }
};

TEST_F(SafeAdaptTest, OnlyTallScreensOfOlderSystemsMoveDown) {
    // 1080 / 2340 is about 0.46, the PhoneX shape, and the element drops by 88 units from -10 to
    // -98. 1080 / 1920 is 0.5625, a plain Phone, which stays put.
    EXPECT_FLOAT_EQ(PlacedY("API-26", 1080, 2340), -98.f);
    EXPECT_FLOAT_EQ(PlacedY("API-28", 1080, 2340), -10.f) << "newer systems lay out around cut-outs";
    EXPECT_FLOAT_EQ(PlacedY("API-26", 1080, 1920), -10.f);
    eng::LogCapture log;
    PlacedY("API-26", 1080, 2340, false);
    EXPECT_TRUE(log.Contains("RectTransfrom is null!"));
    SafeAdapt::_sdkVersion = -1;
}

}  // namespace
