/*
 * Checks the grade, score and settings managers against the save store and the messages they put
 * on the bus. Each test seeds or empties the store, initialises a manager, changes a value, then
 * compares the getters, the stored keys and the journal in heard. A restart is imitated by
 * constructing new managers over the same store, so only what was written through survives. Where
 * messages are compared exactly, heard is cleared just before the change, which keeps the
 * preparation out of the result. The expected thresholds follow (grade + 1) * 100.
 */
#include "EconomyFixture.h"
#include "city/economy/GradeMgr.h"
#include "city/economy/ScoreMgr.h"
#include "city/economy/SettingsMgr.h"
#include "data/save/LocalSave.h"
#include "data/tables/RefEnums.h"

namespace citytest {
namespace {

using ProfileTest = EconomyTest;

TEST_F(ProfileTest, FirstStartDefaults) {
    GradeMgr grade;
    ScoreMgr score;
    SettingsMgr settings;
    grade.Init();
    score.Init();
    settings.Init();
    EXPECT_EQ(grade.CurGrade(), 1);
    EXPECT_EQ(grade.MaxExp(), 200);
    EXPECT_EQ(grade.CurExp(), 0);
    EXPECT_EQ(score.Score(), 0);
    EXPECT_EQ(score.BestScore(), 0);
    EXPECT_TRUE(settings.OpenMusic());
    EXPECT_TRUE(settings.OpenVirate());
    // Loading defaults must stay silent: initialising the managers is not a change that listeners
    // should react to.
    EXPECT_TRUE(heard.empty());
}

TEST_F(ProfileTest, GradeAndBestScoreSurviveARestartButExperienceAndScoreDoNot) {
    {
        GradeMgr grade;
        ScoreMgr score;
        grade.Init();
        score.Init();
        grade.SetCurGrade(4);
        // 120 is below grade 4's threshold of 500, so it raises no grade and the stored grade
        // stays 4.
        grade.SetCurExp(120);
        score.SetScore(77);
    }
    EXPECT_EQ(LocalSave::GetInt("Grade"), 4);
    EXPECT_EQ(LocalSave::GetInt("BestScore"), 77);

    // New managers over the same store stand for the next run; the first pair went out of scope
    // with the block above.
    GradeMgr grade;
    ScoreMgr score;
    grade.Init();
    score.Init();
    EXPECT_EQ(grade.CurGrade(), 4);
    EXPECT_EQ(grade.MaxExp(), 500);
    EXPECT_EQ(grade.CurExp(), 0);
    EXPECT_EQ(score.BestScore(), 77);
    EXPECT_EQ(score.Score(), 0);
}

TEST_F(ProfileTest, SettingGradeRecomputesTheThresholdAndReportsTheStep) {
    struct Case {
        int from, to, maxExp;
    };
    // The message carries the step and the new grade, so 3 -> 7 reports {4, 7}. Setting the same
    // grade still reports a step of 0, and grade 0 is accepted with a threshold of 100.
    const Case cases[] = {{1, 2, 300}, {3, 7, 800}, {5, 2, 300}, {2, 2, 300}, {1, 0, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        LocalSave::SetInt("Grade", c.from);
        GradeMgr grade;
        grade.Init();
        heard.clear();
        grade.SetCurGrade(c.to);
        EXPECT_EQ(grade.MaxExp(), c.maxExp);
        EXPECT_EQ(LocalSave::GetInt("Grade"), c.to);
        EXPECT_EQ(heard, (std::vector<Heard>{{SendType::GradeChange, {c.to - c.from, c.to}}}));
    }
}

// Reaching the threshold raises the grade once and takes off the old threshold: at grade 1, 700 -
// 200 leaves 500. ExpChange holds the step before that deduction (700 - 150 = 550), the remaining
// experience and the new threshold. GradeChange comes first, so its listeners run before the
// experience is announced.
TEST_F(ProfileTest, ExperienceMovesUpAtMostOneGradePerChange) {
    struct Case {
        const char* name;
        int grade, startExp, setExp;
        int gradeAfter, expAfter;
        std::vector<Heard> messages;
    };
    const Case cases[] = {
        {"below the threshold", 1, 150, 199, 1, 199, {{SendType::ExpChange, {49, 199, 200}}}},
        {"exactly the threshold", 1, 0, 200, 2, 0,
         {{SendType::GradeChange, {1, 2}}, {SendType::ExpChange, {200, 0, 300}}}},
        // The remainder 500 is above the new threshold 300 and still stays in this grade.
        {"far beyond the threshold", 1, 150, 700, 2, 500,
         {{SendType::GradeChange, {1, 2}}, {SendType::ExpChange, {550, 500, 300}}}},
        {"at a higher grade", 4, 10, 520, 5, 20,
         {{SendType::GradeChange, {1, 5}}, {SendType::ExpChange, {510, 20, 600}}}},
        {"lowered", 1, 150, 40, 1, 40, {{SendType::ExpChange, {-110, 40, 200}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalSave::SetInt("Grade", c.grade);
        GradeMgr grade;
        grade.Init();
        // A starting value must stay below the grade's threshold, or this call would itself raise
        // the grade and spoil the case.
        if (c.startExp) grade.SetCurExp(c.startExp);
        heard.clear();

        grade.SetCurExp(c.setExp);
        EXPECT_EQ(grade.CurGrade(), c.gradeAfter);
        EXPECT_EQ(grade.CurExp(), c.expAfter);
        EXPECT_EQ(LocalSave::GetInt("Grade"), c.gradeAfter);
        EXPECT_EQ(heard, c.messages);
    }
}

TEST_F(ProfileTest, ExperienceAddedInStepsCarriesOverAGrade) {
    GradeMgr grade;
    grade.Init();
    // 150 + 70 = 220 passes the threshold of 200, leaving 20 in grade 2.
    grade.AddExp(150);
    grade.AddExp(70);
    EXPECT_EQ(grade.CurGrade(), 2);
    EXPECT_EQ(grade.CurExp(), 20);
}

// The comparison is strict, so an equal score leaves the best one alone and sends no task message.
// When it is beaten, TaskValueChange precedes ScoreChange.
TEST_F(ProfileTest, ScoreRaisesTheBestScoreOnlyWhenBeaten) {
    struct Case {
        const char* name;
        int best, score;
        int bestAfter;
        std::vector<Heard> messages;
    };
    const int bestScore = static_cast<int>(TaskType::BestScore);
    const Case cases[] = {
        {"beaten", 50, 80, 80, {{SendType::TaskValueChange, {bestScore}}, {SendType::ScoreChange, {80, 80}}}},
        {"equal", 50, 50, 50, {{SendType::ScoreChange, {50, 50}}}},
        {"lower", 50, 20, 50, {{SendType::ScoreChange, {20, 20}}}},
        {"first score of a first run", 0, 1, 1,
         {{SendType::TaskValueChange, {bestScore}}, {SendType::ScoreChange, {1, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own store: a best of 0 is not written below, so the first-run case
        // would otherwise inherit the previous 50.
        eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
        if (c.best) LocalSave::SetInt("BestScore", c.best);
        ScoreMgr score;
        score.Init();
        heard.clear();

        score.SetScore(c.score);
        EXPECT_EQ(score.Score(), c.score);
        EXPECT_EQ(score.BestScore(), c.bestAfter);
        EXPECT_EQ(LocalSave::GetInt("BestScore"), c.bestAfter);
        EXPECT_EQ(heard, c.messages);
    }
}

// The steps are 45 - 30 = 15 and 10 - 45 = -35. Only 45 beats the best score of 30, hence the
// single task message.
TEST_F(ProfileTest, ScoreChangeCarriesTheStepFromThePreviousScore) {
    ScoreMgr score;
    score.Init();
    score.SetScore(30);
    heard.clear();
    score.SetScore(45);
    score.SetScore(10);
    EXPECT_EQ(heard, (std::vector<Heard>{{SendType::TaskValueChange, {static_cast<int>(TaskType::BestScore)}},
                                         {SendType::ScoreChange, {15, 45}},
                                         {SendType::ScoreChange, {-35, 10}}}));
}

TEST_F(ProfileTest, SwitchesAreWrittenThroughAsOneOrZero) {
    SettingsMgr settings;
    settings.SetOpenMusic(false);
    EXPECT_EQ(eng::PrefStore::Current().GetInt("OpenMusic"), 0);
    // A second, uninitialised manager reads the stored value, so the switch does not live in the
    // instance that set it.
    EXPECT_FALSE(SettingsMgr().OpenMusic());
    EXPECT_TRUE(settings.OpenVirate());

    settings.SetOpenVirate(false);
    settings.SetOpenMusic(true);
    EXPECT_EQ(eng::PrefStore::Current().GetInt("OpenMusic"), 1);
    EXPECT_EQ(eng::PrefStore::Current().GetInt("OpenVirate"), 0);
    // Nothing is cached: a value written behind the manager's back is what it reads.
    LocalSave::SetBool("OpenVirate", true);
    EXPECT_TRUE(settings.OpenVirate());
}

}  // namespace
}  // namespace citytest
