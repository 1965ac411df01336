// A crash after preference writes: the native handler flushes the store, tells the crash hook and
// lets the process die of its signal; every value written before reads back.
#include "KitFixture.h"

#include <csignal>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/storage/SqlitePrefStore.h"
#include "publisher_kit/CrashCallBack.h"
#include "publisher_kit/QvLog.h"
#include "publisher_kit/QvRateMgr.h"
#include "publisher_kit/services/KitHooks.h"
#include "publisher_kit/services/LocalPlugins.h"

namespace kit_test {
namespace {

// Crashes a forked child after it has written preferences, then checks from the parent how it
// died, what it logged and what it saved. The two processes meet only in the data folder: the
// child's stderr goes to child.log there, and the parent opens the preference store again once
// waitpid has returned. Key and VALUES are used on both sides, so the values written and the
// values expected stay in step. The remaining tests run the hook, its log levels and the rating
// prompt inside the test process.
constexpr int VALUES = 50;

std::string Key(int i) { return "CRASH_VALUE_" + std::to_string(i); }

// A real invalid write, kept from the undefined-behaviour sanitizer so that the signal, not the
// sanitizer's report, reaches the hook in sanitizer builds too.
__attribute__((no_sanitize("null"))) void WriteToNowhere() {
    // Volatile keeps the compiler from removing a write whose result is never read.
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

// The child: the kit's crash hook on its object, some saves, then an invalid memory access.
[[noreturn]] void CrashingChild(const std::filesystem::path& dir) {
    int fd = open((dir / "child.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Exit code 3 means the log could not be set up and 4 that the crash did not end the process;
    // the parent prints the code when no signal is found.
    if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(3);
    // Unbuffered, so that lines logged during the crash reach the file and are not lost with the
    // process.
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    eng::Log::SetSilenced(false);
    // Opened after the fork, because an SQLite connection must not be carried over into a child
    // process.
    eng::PrefStore::SetCurrent(std::make_unique<eng::SqlitePrefStore>(dir));
    eng::Engine engine;
    engine.scene().CreateGameObject("QvSDKBundle")->AddComponent<kit::CrashCallBack>();
    engine.Frame(STEP);
    for (int i = 0; i < VALUES; ++i) {
        // Odd keys hold integers and even ones text, so both types are covered: key 7 holds 7 and
        // key 8 holds "value 8".
        if (i % 2) eng::PrefStore::Current().SetInt(Key(i), i);
        else eng::PrefStore::Current().SetString(Key(i), "value " + std::to_string(i));
    }
    std::fflush(stderr);
    // Nothing above asks the store to flush, so the saved values depend on what happens during the
    // crash.
    WriteToNowhere();
    _exit(4);  // not reached: the signal is raised again after the report
}

TEST_F(KitFixture, ACrashKeepsEverySavedValueAndReachesTheCrashHook) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never returns from this call, so it cannot run the rest of the test or the
    // fixture's teardown.
    if (child == 0) CrashingChild(dataDir);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    std::ifstream in(dataDir / "child.log");
    std::string childLog((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(childLog.find("【CrashCallBack :Try InitCarshCallBack"), std::string::npos) << childLog;
    EXPECT_NE(childLog.find("【CrashCallBack :CarshCallBack"), std::string::npos) << childLog;

    // A new store on the same folder reads what reached the disk.
    eng::SqlitePrefStore store(dataDir);
    for (int i = 0; i < VALUES; ++i) {
        if (i % 2) EXPECT_EQ(store.GetInt(Key(i)), i) << Key(i);
        else EXPECT_EQ(store.GetString(Key(i)), "value " + std::to_string(i)) << Key(i);
    }
}

TEST_F(KitFixture, TheNativeHandlerConfirmsItsRegistration) {
    engine->scene().CreateGameObject("QvSDKBundle")->AddComponent<kit::CrashCallBack>();
    EXPECT_TRUE(svc::LocalPlugins::CrashHandlerInstalled());
    RunFor(0.1);
    EXPECT_TRUE(log.Contains("【CrashCallBack :InitCarshCallBack"));
    // Object and method are looked up by their text, so the odd spelling has to be kept on both
    // sides.
    svc::KitServices::Native().SendMessage("QvSDKBundle", "CarshHandle");
    EXPECT_TRUE(log.Contains("【CrashCallBack :CarshHandle"));
}

TEST_F(KitFixture, TheHooksLinesGoThroughTheKitsLogWithItsPrefixAndLevel) {
    struct Case {
        kit::QvLogLevel level;
        bool written;
    };
    // The hook writes at Info level, so its lines appear under DEBUG and are held back under
    // WARNING and ERROR.
    for (const Case c : {Case{kit::QvLogLevel::DEBUG, true}, Case{kit::QvLogLevel::WARNING, false},
                         Case{kit::QvLogLevel::ERROR, false}}) {
        SCOPED_TRACE(static_cast<int>(c.level));
        kit::QvLog::Initialize(c.level);
        eng::Log::SetSilenced(true);
        log.Clear();
        eng::GameObject* go = engine->scene().CreateGameObject("QvSDKBundle");
        go->AddComponent<kit::CrashCallBack>();
        svc::KitServices::Native().SendMessage("QvSDKBundle", "CarshHandle");
        EXPECT_EQ(log.Contains(eng::LogLevel::Info, " QvSDKBundle/QvSDKBundle: 【CrashCallBack :Try InitCarshCallBack"),
                  c.written);
        EXPECT_EQ(log.Contains(eng::LogLevel::Info, " QvSDKBundle/QvSDKBundle: 【CrashCallBack :CarshHandle"), c.written);
        // Two lines, the attempt to register and the message just sent. No frame has run yet, so
        // the confirmation of the registration is not among them.
        EXPECT_EQ(log.Count("【CrashCallBack"), c.written ? 2 : 0);
        // The frames after this let the object go before the next round creates another with the
        // same name, which messages are addressed by.
        eng::Destroy(go);
        RunFor(0.1);
    }
    // The level is shared by the whole process, so it is put back for the tests that follow.
    kit::QvLog::Initialize(kit::QvLogLevel::DEBUG);
}

TEST_F(KitFixture, RatingCallsReachTheNativePromptAndAMissingPluginThrows) {
    std::vector<bool> prompts;
    svc::KitHooks::Get().presentRatePrompt.Swap([&](bool jump) { prompts.push_back(jump); });
    kit::QvRateMgr::ShowRate();
    kit::QvRateMgr::ShowJumpRate();
    // The hook refers to the local vector, so it is removed before that goes out of scope.
    svc::KitHooks::Get().presentRatePrompt.Swap(nullptr);
    EXPECT_EQ(prompts, (std::vector<bool>{false, true}));
    svc::KitServices::Native().UnregisterClass(svc::RATE_CLASS);
    EXPECT_THROW(kit::QvRateMgr::ShowRate(), std::runtime_error);
}

}  // namespace
}  // namespace kit_test
