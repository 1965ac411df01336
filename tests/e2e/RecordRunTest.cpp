// A recorded run replays exactly: the same seed and the recorded input give the same final state.
#include "RunFixture.h"

namespace {

using namespace e2e;

class RecordRunTest : public BinaryRun {
protected:
    // A returning player's save, new for every run, so the replay starts where the recording did.
    void FreshSave() {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        FinishTutorials();
    }
    std::string ReadText(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void ExpectReplayMatches(const std::string& liveArgs);
};

// Records a run of the built-in player (its flags in `liveArgs`), replays the recording headless from
// the same save and seed, and compares the final states and the replay's own recording.
void RecordRunTest::ExpectReplayMatches(const std::string& liveArgs) {
    FreshSave();
    const fs::path recorded = dir / "recorded.txt";
    const RunResult live = Start(liveArgs + " --quiet --autoplay --seed 5 --dump-state --record '" + recorded.string() + "'");
    ASSERT_EQ(live.exitCode, 0) << live.err;
    const std::string script = ReadText(recorded);
    EXPECT_NE(script.find("touch down 0 "), std::string::npos) << "the player's taps are recorded";
    ASSERT_EQ(States(live.out).size(), 1u);

    FreshSave();
    const fs::path again = dir / "again.txt";
    const RunResult replay =
        Start("--headless --quiet --seed 5 --dump-state --script '" + recorded.string() + "' --record '" + again.string() + "'");
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    ASSERT_EQ(States(replay.out).size(), 1u);
    // The render counters say what this frame drew, not where the game is.
    nlohmann::json replayed = States(replay.out)[0], played = States(live.out)[0];
    replayed.erase("render");
    played.erase("render");
    EXPECT_EQ(replayed, played);
    // Recording the replay gives the recording back: every event and every step survived the text.
    EXPECT_TRUE(ReadText(again) == script) << "replay drifted from the recording";
}

TEST_F(RecordRunTest, ARecordedSessionReplaysToTheSameFinalState) {
    // The built-in player taps from the main screen into a level; the recording keeps every frame.
    ExpectReplayMatches("--headless --seconds 45");
}

TEST_F(RecordRunTest, ARecordedWindowSessionReplaysHeadlessToTheSameFinalState) {
    // A real window on SDL's offscreen video driver: frames take the wall clock's uneven steps,
    // which the recording keeps and the headless replay takes instead of its fixed 1/60 s.
    struct OffscreenVideo {
        OffscreenVideo() { ::setenv("SDL_VIDEODRIVER", "offscreen", 1); }
        ~OffscreenVideo() { ::unsetenv("SDL_VIDEODRIVER"); }
    } video;
    FreshSave();
    if (Start("--frames 1 --quiet").exitCode == 1) GTEST_SKIP() << "no GL window on this machine";
    ExpectReplayMatches("--seconds 8");
}

TEST_F(RecordRunTest, RecordedStepsSetTheFrameTimeOfAHeadlessRun) {
    // Frames of 1/20 s, as a slow window gives, not the fixed 1/60 s of a headless run.
    std::string steps;
    for (int i = 0; i < 30; ++i) steps += "step 0.05\n";
    const fs::path out = dir / "steps.txt";
    const RunResult r = Start("--headless --quiet --script " + Script("in.txt", steps) + " --record '" + out.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = LinesStarting(ReadText(out), "step ");
    ASSERT_EQ(lines.size(), 30u);
    for (const std::string& l : lines) EXPECT_EQ(l, "step 0.0500000007");
}

TEST_F(RecordRunTest, FocusChangesAreRecordedAndReplayed) {
    FreshSave();
    const fs::path first = dir / "first.txt", again = dir / "again.txt";
    const RunResult r = Start("--headless --quiet --seed 5 --dump-state --script " +
                              Script("in.txt", "wait 1\nfocus false\nframes 2\nfocus true\nwait 1\n") + " --record '" +
                              first.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string recorded = ReadText(first);
    const std::size_t lost = recorded.find("\nfocus false\nstep "), back = recorded.find("\nfocus true\nstep ");
    ASSERT_NE(lost, std::string::npos) << recorded;
    ASSERT_NE(back, std::string::npos);
    EXPECT_LT(lost, back);
    FreshSave();
    const RunResult replay = Start("--headless --quiet --seed 5 --dump-state --script '" + first.string() + "' --record '" +
                                   again.string() + "'");
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_TRUE(ReadText(again) == recorded) << "replay drifted from the recording";
}

TEST_F(RecordRunTest, AnUnwritableRecordingStopsBeforeTheRun) {
    const RunResult r = Start("--headless --quiet --frames 5 --record '" + (dir / "no" / "such" / "r.txt").string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("cannot write the recording"), std::string::npos) << r.err;
}

}  // namespace
