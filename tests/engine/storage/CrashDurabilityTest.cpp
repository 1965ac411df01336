// Every value set before the process is killed outright reads back after a restart.
#include "engine/storage/SqlitePrefStore.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The i-th write of the child: the three native types in turn, all under distinct keys.
std::string KeyOf(int i) { return "k" + std::to_string(i); }

void WriteValue(eng::PrefStore& store, int i) {
    switch (i % 3) {
        case 0: store.SetInt(KeyOf(i), i * 7); break;
        case 1: store.SetFloat(KeyOf(i), static_cast<float>(i) + 0.25f); break;
        default: store.SetString(KeyOf(i), "value " + std::to_string(i) + std::string(i % 50, '.')); break;
    }
}

void ExpectValue(const eng::PrefStore& store, int i) {
    switch (i % 3) {
        case 0: EXPECT_EQ(store.GetInt(KeyOf(i)), i * 7) << i; break;
        case 1: EXPECT_EQ(store.GetFloat(KeyOf(i)), static_cast<float>(i) + 0.25f) << i; break;
        default: EXPECT_EQ(store.GetString(KeyOf(i)), "value " + std::to_string(i) + std::string(i % 50, '.')) << i; break;
    }
}

TEST(CrashDurabilityTest, ValuesWrittenBeforeSigkillReadBack) {
    constexpr int REPORTED = 600;
    TempDir dir;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        eng::SqlitePrefStore store(dir.Path());
        // Reports each write once it has returned, then goes on writing until killed, so
        // the kill lands in the middle of further writes.
        for (int i = 0;; ++i) {
            WriteValue(store, i);
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    close(pipeFds[1]);
    int last = -1;
    int got = 0;
    while (last + 1 < REPORTED && read(pipeFds[0], &got, sizeof got) == sizeof got) last = got;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_GE(last + 1, REPORTED);

    eng::SqlitePrefStore store(dir.Path());
    ASSERT_TRUE(store.IsPersistent());
    for (int i = 0; i <= last; ++i) ExpectValue(store, i);
    // Writes after the last report may or may not have landed, but never half.
    for (int i = last + 1; store.HasKey(KeyOf(i)); ++i) ExpectValue(store, i);
}

}  // namespace
