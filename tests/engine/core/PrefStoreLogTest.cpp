// The in-memory preference store's typed semantics, and the log's capture sink.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"

namespace {

using eng::MemoryPrefStore;
using eng::PrefType;

// A key answers only to the getter of the type it was written with. The other getters return
// nullopt instead of converting, so "gold" is 120 as an int and absent as a float or a string.
TEST(MemoryPrefStoreTest, ReadingAnotherTypeReadsAsAbsent) {
    MemoryPrefStore s;
    s.SetInt("gold", 120);
    s.SetFloat("volume", 0.5f);
    s.SetString("name", "archer");
    // An empty string is a stored value: GetString returns "" and HasKey is true, unlike "none",
    // which is never written.
    s.SetString("empty", "");
    struct Case {
        const char* key;
        std::optional<std::int32_t> i;
        std::optional<float> f;
        std::optional<std::string> text;
    };
    const Case cases[] = {{"gold", 120, std::nullopt, std::nullopt},
                          {"volume", std::nullopt, 0.5f, std::nullopt},
                          {"name", std::nullopt, std::nullopt, "archer"},
                          {"empty", std::nullopt, std::nullopt, ""},
                          {"none", std::nullopt, std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s.GetInt(c.key), c.i);
        EXPECT_EQ(s.GetFloat(c.key), c.f);
        EXPECT_EQ(s.GetString(c.key), c.text);
        // The string_view makes this compare characters; comparing the two const char pointers
        // would compare addresses.
        EXPECT_EQ(s.HasKey(c.key), std::string_view(c.key) != "none");
    }
}

TEST(MemoryPrefStoreTest, WritesReplaceTheTypeAndDeletesForget) {
    MemoryPrefStore s;
    s.SetInt("k", 1);
    // One key holds one value, so writing text over the int drops the int instead of keeping both.
    s.SetString("k", "now text");
    EXPECT_EQ(s.GetInt("k"), std::nullopt);
    EXPECT_EQ(s.GetString("k"), "now text");
    s.SetInt("b", -7);
    s.SetFloat("a", 1.25f);
    auto all = s.All();
    // Three keys, since "k" was written twice but counts once. It is an ASSERT because the
    // indexing below needs all three entries.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].first, "a");  // sorted by key
    EXPECT_EQ(all[0].second.type, PrefType::Float);
    EXPECT_EQ(all[1].second.i, -7);
    EXPECT_EQ(all[2].second.s, "now text");
    s.DeleteKey("k");
    // Deleting a key that was never written must do nothing.
    s.DeleteKey("never there");
    EXPECT_FALSE(s.HasKey("k"));
    s.DeleteAll();
    EXPECT_TRUE(s.All().empty());
    s.Save();
}

TEST(MemoryPrefStoreTest, TheProcessStoreCanBeSwapped) {
    auto mine = std::make_unique<MemoryPrefStore>();
    mine->SetInt("level", 3);
    // The store is handed over by move, so from here on it can only be reached through Current().
    eng::PrefStore::SetCurrent(std::move(mine));
    EXPECT_EQ(eng::PrefStore::Current().GetInt("level"), 3);
    eng::PrefStore::SetCurrent(nullptr);  // back to a fresh in-memory store
    EXPECT_FALSE(eng::PrefStore::Current().HasKey("level"));
}

TEST(LogTest, CaptureSeesEveryEntryEvenWhenSilenced) {
    eng::LogCapture outer;
    eng::Log::SetSilenced(true);
    {
        eng::LogCapture inner;
        eng::Log::Info("hello");
        eng::Log::WarningF("slot {} is {}", 3, "busy");
        eng::Log::ErrorF("{}/{}", 1, 2);
        EXPECT_EQ(inner.Entries().size(), 3u);
        EXPECT_TRUE(inner.Contains(eng::LogLevel::Warning, "slot 3 is busy"));
        // Level and text must match in the same entry: "slot 3" was logged, but as a warning.
        EXPECT_FALSE(inner.Contains(eng::LogLevel::Error, "slot 3"));
        // Count counts entries, not occurrences: "hello" has two l's but adds one, the slot line
        // adds the other, and "1/2" has none.
        EXPECT_EQ(inner.Count("l"), 2);
        EXPECT_EQ(inner.CountLevel(eng::LogLevel::Error), 1);
        inner.Clear();
        EXPECT_TRUE(inner.Entries().empty());
    }
    eng::Log::Info("after");
    eng::Log::SetSilenced(false);
    // Captures nest without taking entries from each other. The outer one has the three inner
    // entries plus "after", and clearing the inner one did not touch it.
    EXPECT_EQ(outer.Entries().size(), 4u);
    EXPECT_EQ(outer.Entries().back().text, "after");
    EXPECT_EQ(outer.Entries()[2].text, "1/2");
}

}  // namespace
