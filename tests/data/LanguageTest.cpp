// Choosing the display language, looking texts up, and the text widgets that follow the language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "DataFixture.h"
#include "data/DataHooks.h"
#include "data/lang/LangProxy.h"
#include "data/lang/LanguageMgr.h"
#include "data/lang/RefLanguage.h"
#include "data/lang/SystemLanguage.h"
#include "data/save/LocalSave.h"
#include "data/tables/D2TableMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "frame/bus/Send.h"

namespace {

// Sets the locale variables for one test and puts the old values back.
class LocaleEnv {
public:
    // The old value is copied into a std::string before unsetenv, because the pointer from getenv
    // need not stay valid once the environment changes. An unset variable is kept as nullopt,
    // which differs from one set to an empty string. Clearing the three names keeps the locale of
    // the machine running the tests out of the results.
    LocaleEnv() {
        for (int i = 0; i < 3; ++i) {
            const char* v = std::getenv(NAMES[i]);
            saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
            unsetenv(NAMES[i]);
        }
    }
    ~LocaleEnv() {
        for (int i = 0; i < 3; ++i) {
            // A variable that was set but empty is saved as an empty string and comes back empty;
            // only nullopt leads to unsetenv.
            if (saved_[i]) setenv(NAMES[i], saved_[i]->c_str(), 1);
            else unsetenv(NAMES[i]);
        }
    }
    void Set(const char* name, const char* value) { setenv(name, value, 1); }

private:
    // The position in this array ties a name to its entry in saved_, so both arrays must keep the
    // same length and the loops above the same bound.
    static constexpr const char* NAMES[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved_[3];
};

// Counts LangChange messages while alive.
class LangChangeCounter {
public:
    // The handler captures this, so the counter must unregister before it goes away; a broadcast
    // after that would write to a dead object.
    LangChangeCounter() { Send::RegisterMsg(SendType::LangChange, Callback()); }
    ~LangChangeCounter() { Send::UnregisterMsg(SendType::LangChange, Callback()); }
    int count = 0;

private:
    // Registering and unregistering each build a fresh callback. Two lambdas cannot be compared,
    // so the owner pointer and the number 1 are what both calls have in common and must stay the
    // same in both.
    BroadcastCallBack Callback() {
        return BroadcastCallBack(this, 1, [this](const Payload&) { ++count; });
    }
};

struct LocaleCase {
    const char* locale;
    SystemLanguage language;
};

TEST(SystemLanguageTest, LocaleNamesMapToPlatformLanguageCodes) {
    // The cases mix "_" and "-" as separators, odd letter case (TR_tr), encoding and modifier
    // suffixes, and the old codes "in" and "iw". Bare "zh" stays plain Chinese, while a region or
    // script picks the simplified or traditional form.
    const LocaleCase cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},        {"zh", SystemLanguage::Chinese},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},   {"zh-Hant-SG", SystemLanguage::ChineseTraditional},
        {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional}, {"de_DE@euro", SystemLanguage::German},
        {"pt-BR", SystemLanguage::Portuguese},           {"nl_NL", SystemLanguage::Dutch},
        {"in_ID", SystemLanguage::Indonesian},           {"iw", SystemLanguage::Hebrew},
        {"TR_tr", SystemLanguage::Turkish},              {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},              {"", SystemLanguage::Unknown},
    };
    for (const LocaleCase& c : cases) EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language) << c.locale;
}

// The variables are set from the weakest to the strongest and not cleared in between, so each new
// result shows that the later variable overrides the ones already set: LANG, then LC_MESSAGES,
// then LC_ALL.
TEST(SystemLanguageTest, TheFirstSetLocaleVariableDecides) {
    LocaleEnv env;
    EXPECT_EQ(DeviceSystemLanguage(), SystemLanguage::Unknown);
    env.Set("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(DeviceSystemLanguage(), SystemLanguage::French);
    env.Set("LC_MESSAGES", "ja_JP.UTF-8");
    EXPECT_EQ(DeviceSystemLanguage(), SystemLanguage::Japanese);
    env.Set("LC_ALL", "");  // set but empty: not a choice
    EXPECT_EQ(DeviceSystemLanguage(), SystemLanguage::Japanese);
    env.Set("LC_ALL", "ko_KR");
    EXPECT_EQ(DeviceSystemLanguage(), SystemLanguage::Korean);
}

// With stored at nullopt nothing is saved beforehand and the locale decides. The expected code is
// checked twice, as the current language and as the value written to the preferences.
struct StartCase {
    const char* name;
    std::optional<int> stored;
    const char* locale;
    int expected;
};

// The last two rows give a stored code and a locale that would lead elsewhere, so they fail if the
// device is asked first. Code 9 also shows that a stored value is not checked against the
// supported languages.
const StartCase START_CASES[] = {
    {"generic Chinese device", std::nullopt, "zh", 40},
    {"traditional Chinese device", std::nullopt, "zh_TW.UTF-8", 41},
    {"Japanese device", std::nullopt, "ja_JP.UTF-8", 22},
    {"Dutch device falls back to English", std::nullopt, "nl_NL.UTF-8", 10},
    {"no locale at all", std::nullopt, "C", 10},
    {"stored choice wins over the device", 14, "ja_JP.UTF-8", 14},
    {"stored code is taken as it is", 9, "de_DE", 9},
};

class LanguageStartTest : public DataFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LanguageStartTest, ChoosesOnceAndRemembers) {
    const StartCase& c = GetParam();
    // Locale, stored choice and counter must be in place before Init, which reads the first two
    // and sends the message the third one counts. On leaving the test the counter unregisters
    // first and the environment is restored after it.
    LocaleEnv env;
    env.Set("LANG", c.locale);
    if (c.stored) LocalSave::SetInt(LanguageMgr::CUR_LANGUAGE_KEY, *c.stored);
    LangChangeCounter changes;

    LanguageMgr& mgr = LanguageMgr::Instance();
    mgr.Init();
    EXPECT_EQ(mgr.CurLang(), c.expected);
    // The key is spelled out here instead of using CUR_LANGUAGE_KEY, so changing the constant
    // fails this test; players' saved choices depend on that name. The default of -1 tells a
    // missing entry from a stored code.
    EXPECT_EQ(LocalSave::GetInt("CurLanguage", -1), c.expected);
    EXPECT_EQ(changes.count, 1);
}

// Test names may hold only letters, digits and underscores, so "generic Chinese device" becomes
// generic_Chinese_device. Names in the table must still differ after this replacement. The cast
// matters because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Devices, LanguageStartTest, ::testing::ValuesIn(START_CASES), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

class LanguageTest : public DataFixture {
protected:
    // Init reads the preferences, so the base set-up that provides the empty store has to run
    // first. The manager is one shared instance, and calling Init here gives each test the same
    // starting language.
    void SetUp() override {
        DataFixture::SetUp();
        LanguageMgr::Instance().Init();
    }
    void LoadLanguageTable(const std::string& text) {
        D2TableMgr::LoadByTable(RefLanguage::cacheMap, D2TableMgr::LoadTableByText("language", text, 2, 3));
    }
};

TEST_F(LanguageTest, TheOptionsListFifteenLanguagesInTheirOwnNames) {
    // The order is part of what is checked: English first, the two Chinese forms next and
    // Vietnamese last.
    const auto& dic = LanguageMgr::Instance().languageDic;
    ASSERT_EQ(dic.size(), 15u);
    EXPECT_EQ(dic.front(), (std::pair<int, std::string>{10, "English"}));
    EXPECT_EQ(dic[1], (std::pair<int, std::string>{40, "简体中文"}));
    EXPECT_EQ(dic[2], (std::pair<int, std::string>{41, "繁體中文"}));
    EXPECT_EQ(dic.back(), (std::pair<int, std::string>{39, "Tiếng Việt"}));
}

TEST_F(LanguageTest, SwitchingAnnouncesEvenAnUnchangedLanguage) {
    LangChangeCounter changes;
    // The first call changes the language and the second repeats it, yet both are counted, so
    // listeners can rely on a message after each call.
    LanguageMgr::Instance().SwitchLanguage(15);
    LanguageMgr::Instance().SwitchLanguage(15);
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(LocalSave::GetInt("CurLanguage", -1), 15);
}

TEST_F(LanguageTest, TextsComeFromTheCurrentLanguageColumnOrFallBackToTheKey) {
    LoadLanguageTable("texts\nKey\tCN\tZH_TW\tDE\nStart\t开始\\n游戏\t開始\t\n");
    struct Case {
        int language;
        std::string key;
        std::string expected;
    };
    const Case cases[] = {
        {40, "Start", "开始\n游戏"},  // the two characters \ and n become a line break
        {41, "Start", "開始"},
        {15, "Start", "Start"},  // empty cell
        {9, "Start", "Start"},   // a language the table does not serve reads the key column
        {40, "Unknown text", "Unknown text"},
        {40, "", ""},
    };
    for (const Case& c : cases) {
        LanguageMgr::Instance().SwitchLanguage(c.language);
        EXPECT_EQ(RefLanguage::GetValue(c.key), c.expected) << c.language << " " << c.key;
    }
}

TEST_F(LanguageTest, FormatTextsTakeTheirArguments) {
    const LangArgs level{std::int64_t{12}};
    EXPECT_EQ(RefLanguage::GetValueParam("Level {0}", &level), "Level 12");
    const LangArgs mixed{std::string("Day"), 2.5};
    // Doubled braces are an escape for literal ones, so {{3}} prints as {3} and does not ask for a
    // fourth argument.
    EXPECT_EQ(RefLanguage::GetValueParam("{0} {1} of {{3}}", &mixed), "Day 2.5 of {3}");
    const LangArgs none;
    EXPECT_EQ(RefLanguage::GetValueParam("Level {0}", &none), "Level {0}");
    EXPECT_EQ(RefLanguage::GetValueParam("Level {0}", nullptr), "Level {0}");
    // This check comes before the failing call below, so it proves that the four calls above,
    // including those with an empty or null argument list, log no error.
    EXPECT_EQ(Errors(), "");

    // A translation that asks for more arguments than it gets shows unformatted, with a message.
    EXPECT_EQ(RefLanguage::GetValueParam("Level {1}", &level), "Level {1}");
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1);
}

// A stand-in text widget: the text lives in this component.
class FakeText : public eng::Component {
public:
    explicit FakeText(std::string t) : text(std::move(t)) {}
    std::string text;
};

class LangProxyTest : public LanguageTest {
protected:
    // The hooks must be in place before a proxy wakes, since it reaches its widget through them.
    // Table and language 40 follow, so objects made by the tests start out showing Chinese.
    void SetUp() override {
        LanguageTest::SetUp();
        DataHooks& hooks = DataHooks::Get();
        // getText and setText below use the component without checking for null, so they count on
        // hasText having answered true for that object first.
        hooks.hasText.Swap([](const eng::GameObject& go) { return go.GetComponent<FakeText>() != nullptr; });
        hooks.getText.Swap([](const eng::GameObject& go) { return go.GetComponent<FakeText>()->text; });
        hooks.setText.Swap([](eng::GameObject& go, std::string_view t) { go.GetComponent<FakeText>()->text = std::string(t); });
        LoadLanguageTable("texts\nKey\tCN\nPlay\t开始\nReady\t准备\n");
        LanguageMgr::Instance().SwitchLanguage(40);
    }
    void TearDown() override {
        // The hooks are shared between tests and would otherwise leave these lambdas installed for
        // the next one.
        DataHooks& hooks = DataHooks::Get();
        hooks.hasText.Swap(nullptr);
        hooks.getText.Swap(nullptr);
        hooks.setText.Swap(nullptr);
        LanguageTest::TearDown();
    }
    // An object with a widget showing `shown` (none when nullopt) and a proxy set up before it wakes.
    LangProxy* Make(std::optional<std::string> shown, std::string key, bool dynamic = false) {
        eng::GameObject* go = engine.scene().CreateGameObject("Label");
        // The object is inactive while it is assembled. If the proxy woke on being added, it would
        // see an empty key and isDynamic at false, and take the widget's own text as its key.
        go->SetActive(false);
        if (shown) go->AddComponent<FakeText>(*shown);
        LangProxy* proxy = go->AddComponent<LangProxy>();
        proxy->key = std::move(key);
        proxy->isDynamic = dynamic;
        go->SetActive(true);
        return proxy;
    }
    // Valid only for an object made with a widget; after Make(std::nullopt, ...) there is no
    // FakeText to read.
    static std::string Shown(LangProxy* p) { return p->gameObject()->GetComponent<FakeText>()->text; }

    // As a fixture member the engine outlives TearDown, so the scene objects still exist when the
    // hooks are reset.
    eng::Engine engine;
};

TEST_F(LangProxyTest, AKeyedTextShowsItsTranslationAndFollowsChanges) {
    LangProxy* p = Make("placeholder", "Play");
    EXPECT_EQ(Shown(p), "开始");
    // The table has no column for language 10, so the lookup falls back to the key itself, "Play".
    LanguageMgr::Instance().SwitchLanguage(10);
    EXPECT_EQ(Shown(p), "Play");
}

TEST_F(LangProxyTest, WithoutAKeyTheWidgetsOwnTextIsTheKey) {
    LangProxy* p = Make("Ready", "");
    // The original text must be remembered in langKey. Once the widget shows 准备, reading it again
    // as a key would find no row and the text could not return to "Ready".
    EXPECT_EQ(p->langKey, "Ready");
    EXPECT_EQ(Shown(p), "准备");
    LanguageMgr::Instance().SwitchLanguage(10);
    EXPECT_EQ(Shown(p), "Ready");

    LangProxy* untranslated = Make("Score 120", "");
    LanguageMgr::Instance().SwitchLanguage(40);
    EXPECT_EQ(Shown(untranslated), "Score 120");
}

TEST_F(LangProxyTest, FormatArgumentsAreAppliedOnEveryDisplay) {
    LangProxy* p = Make("", "Level {0}");
    // SetLangKey refreshes the widget at once, and the arguments are kept: the later switch passes
    // none and still shows 7.
    p->SetLangKey("Level {0}", LangArgs{std::int64_t{7}});
    EXPECT_EQ(Shown(p), "Level 7");
    LanguageMgr::Instance().SwitchLanguage(10);
    EXPECT_EQ(Shown(p), "Level 7");
}

TEST_F(LangProxyTest, DynamicTextsAreLeftToTheirOwners) {
    // "Play" has a translation in the table, so an unchanged text shows that the dynamic flag, not
    // a failed lookup, is what holds the proxy back.
    LangProxy* p = Make("set by code", "Play", true);
    EXPECT_EQ(Shown(p), "set by code");
    p->gameObject()->GetComponent<FakeText>()->text = "12 / 40";
    LanguageMgr::Instance().SwitchLanguage(10);
    EXPECT_EQ(Shown(p), "12 / 40");
}

TEST_F(LangProxyTest, WithoutAWidgetTheProxyStaysInert) {
    LangProxy* p = Make(std::nullopt, "Play");
    EXPECT_FALSE(p->hasTxt);
    LanguageMgr::Instance().SwitchLanguage(10);  // nothing to update, nothing to fail
    engine.scene().DestroyImmediate(p->gameObject());
}

TEST_F(LangProxyTest, ADestroyedProxyNoLongerListens) {
    // The table may hold no entry for the message while nobody listens, so a missing entry counts
    // as zero listeners.
    auto listeners = [] {
        const auto& table = Send::Instance().broadcastTable;
        auto it = table.find(SendType::LangChange);
        return it == table.end() ? std::size_t{0} : it->second.size();
    };
    // Counts are compared with this starting value, so listeners that existed before do not
    // matter.
    const std::size_t before = listeners();
    LangProxy* gone = Make("x", "Play");
    LangProxy* kept = Make("y", "Ready");
    ASSERT_EQ(listeners(), before + 2);
    // Immediate destruction is needed here, because the listener count is read on the very next
    // line.
    engine.scene().DestroyImmediate(gone->gameObject());
    EXPECT_EQ(listeners(), before + 1);
    LanguageMgr::Instance().SwitchLanguage(10);
    EXPECT_EQ(Shown(kept), "Ready") << "the other proxy keeps its handler";
}

}  // namespace
