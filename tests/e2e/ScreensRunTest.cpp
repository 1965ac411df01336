// The screens in runs of the real binary: the first screen of a first and of a later start, the
// developer start through the transition, and a first start rendered offscreen never black.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "RunFixture.h"
#include "engine/render/Image.h"

namespace e2e {
namespace {

// Helpers for reading the open windows out of a dumped state. Tests compare the full list where
// the exact set and order matter, and use Has where other windows may be open too.
class ScreensRunTest : public BinaryRun {
protected:
    // Keeps the order of the dump, so comparing with a literal list also checks which window is
    // listed before which.
    static std::vector<std::string> Windows(const nlohmann::json& state) {
        return state["openWindows"].get<std::vector<std::string>>();
    }
    static bool Has(const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }
};

// One run is dumped at three moments, after 0.5, 1.5 and 4.5 seconds of waiting, so the states
// show one start moving on and not three separate starts. The save folder is empty, which makes
// this a first start.
TEST_F(ScreensRunTest, AFirstStartKeepsTheLoadingScreenThenPlaysTheFirstLevelWithoutTheMainScreen) {
    const RunResult r =
        Start("--headless --quiet --seed 1 --script " + Script("s.qks", "wait 0.5\ndump\nwait 1\ndump\nwait 3\ndump\n"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto states = States(r.out);
    // The indexing below needs all three states, so a wrong count has to stop the test here.
    ASSERT_EQ(states.size(), 3u) << r.out;
    // The tutorial's window stands above the screens from the start, its hand hidden.
    EXPECT_EQ(Windows(states[0]), (std::vector<std::string>{"LoadingWindow", "GuideWindow"}));
    EXPECT_EQ(states[0]["gameState"], "Loading");
    // A second after the boot the level runs; the main screen never shows.
    EXPECT_EQ(states[1]["battleState"], "Battle");
    EXPECT_FALSE(Has(Windows(states[1]), "MainWindow"));
    EXPECT_FALSE(Has(Windows(states[1]), "LoadingWindow"));
    EXPECT_EQ(Windows(states[2]), (std::vector<std::string>{"GuideWindow", "BattleWindow"}));
    EXPECT_EQ(states[2]["battleState"], "Battle");
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
}

// The first dump is taken before the tap and the second four seconds after it, so the change of
// screen can only come from the button. The tap is a raw screen point: moving the button in the
// layout means changing the numbers here.
TEST_F(ScreensRunTest, ALaterStartOpensOnTheMainScreenAndItsStartButtonEntersTheLevel) {
    FinishTutorials();
    // The start button's centre in pixels (origin bottom-left) of the 540 x 960 screen.
    const RunResult r = Start("--headless --quiet --seed 1 --script " +
                              Script("s.qks", "wait 0.5\ndump\ntap 241 149\nwait 4\ndump\n"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto states = States(r.out);
    ASSERT_EQ(states.size(), 2u) << r.out;
    EXPECT_EQ(Windows(states[0]), (std::vector<std::string>{"MainWindow"}));
    EXPECT_EQ(states[0]["battleState"], "Build");
    EXPECT_EQ(states[0]["gameState"], "None");
    EXPECT_EQ(Windows(states[1]), (std::vector<std::string>{"BattleWindow"}));
    // FinishTutorials stores no level, so the save still stands at the first one.
    EXPECT_EQ(states[1]["level"], 1);
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
}

// The first dump comes after only 0.1 seconds, while the mask still covers the change; by the
// second, at 4.1 seconds, it must be gone. A slower or faster transition may need other waits.
TEST_F(ScreensRunTest, TheDeveloperStartGoesThroughTheTransition) {
    FinishTutorials();
    const RunResult r = Start("--headless --quiet --seed 1 --level 4 --script " +
                              Script("s.qks", "wait 0.1\ndump\nwait 4\ndump\n"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto states = States(r.out);
    ASSERT_EQ(states.size(), 2u) << r.out;
    // Only the mask's presence is checked here, since other windows may be listed with it. The
    // exact list in the next check proves that it closed again.
    EXPECT_TRUE(Has(Windows(states[0]), "WorldMaskWindow")) << states[0].dump();
    EXPECT_EQ(Windows(states[1]), (std::vector<std::string>{"BattleWindow"}));
    EXPECT_EQ(states[1]["level"], 4);
}

TEST_F(ScreensRunTest, AFirstStartRenderedOffscreenIsNeverABlackPicture) {
    for (const double at : {0.2, 0.5, 1.5, 5.0}) {
        SCOPED_TRACE(at);
        // Every moment needs a first start of its own; a save left by the previous picture would
        // change what the next one shows.
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        const fs::path png = dir / "shot.png";
        const RunResult r = Start("--quiet --seed 1 --screenshot '" + png.string() + "' --at " + std::to_string(at));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto image = eng::Image::LoadFile(png.string());
        ASSERT_TRUE(image.has_value());
        double sum = 0, sumSq = 0;
        const int n = image->width * image->height;
        for (int i = 0; i < n; ++i) {
            // Four values a pixel, of which the first three are weighed into a brightness and the
            // fourth is left out. The weights add up to 1, so a grey pixel of 100 gives 100.
            const auto* p = &image->pixels[static_cast<std::size_t>(i) * 4];
            const double y = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            sum += y;
            sumSq += y * y;
        }
        const double mean = sum / n;
        EXPECT_GT(mean, 80.0);
        // The standard deviation, from the mean of the squares less the square of the mean. Half
        // the pixels at 50 and half at 150 give 12500 - 10000 = 2500, so 50; a flat picture gives
        // about 0 however bright it is, which the mean alone would let through.
        EXPECT_GT(std::sqrt(sumSq / n - mean * mean), 15.0) << "something drawn, not one flat colour";
    }
}

// Picture and text list come from the same run at the same moment, 0.5 seconds into a first start,
// when the loading screen is up.
TEST_F(ScreensRunTest, AScreenshotsTextAreasAreTheTextsItShowsWhereItShowsThem) {
    const fs::path png = dir / "shot.png", areas = dir / "texts.json";
    const RunResult r = Start("--quiet --seed 1 --screenshot '" + png.string() + "' --at 0.5 --text-areas '" +
                              areas.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream f(areas);
    const nlohmann::json texts = nlohmann::json::parse(f);
    // Looks for the exact text and returns a copy of the first match, or a null value, which the
    // caller must test before reading fields.
    auto find = [&](const std::string& text) {
        for (const auto& t : texts)
            if (t["text"] == text) return t;
        return nlohmann::json();
    };
    const nlohmann::json loading = find("Loading...");
    ASSERT_FALSE(loading.is_null()) << texts.dump(1);
    // The box is left, top, right, bottom, with y growing downwards, unlike the script's tap
    // points, which count from the bottom.
    const auto box = loading["box"].get<std::vector<float>>();
    // Below the middle of the 540 x 960 picture, counted from its top, inside it.
    EXPECT_GT(box[1], 480.f);
    EXPECT_LT(box[3], 960.f);
    EXPECT_LT(box[0], box[2]);
    EXPECT_EQ(loading["color"].get<std::string>().size(), 7u);
    for (const auto& t : texts) {
        EXPECT_FALSE(t["path"].get<std::string>().starts_with("Win_MainWindow")) << "a later screen, not yet open";
        // A text faded out completely is not visible in the picture, so it must not be listed.
        EXPECT_GT(t["alpha"].get<float>(), 0.f);
    }
}

}  // namespace
}  // namespace e2e
