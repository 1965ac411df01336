// The sign and shop windows over their shipped prefabs: entries bound to the days and items, the
// controls each state shows, and what a tap on them does.
#include <memory>
#include <string>

#include "ProgressFixture.h"
#include "city/economy/CurrencyMgr.h"
#include "city/shop/ShopMgr.h"
#include "city/shop/ShopWindow.h"
#include "city/sign/SignMgr.h"
#include "city/sign/SignWindow.h"
#include "data/save/LocalSave.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/ui/Display.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/UiWindowComponents.h"
#include "ui/WindowMgr.h"

namespace citytest {
namespace {

using Journal = std::vector<Heard>;
using std::chrono::days;

// Adds an engine, the UI system and the real window prefabs to the booted managers, so taps travel
// through input and layout to the managers and back to the entries on screen.
class ProgressWindowTest : public ProgressTest {
protected:
    // The base comes first because it sets up the store and silences the log. Component classes
    // are registered before any prefab is instantiated, since a prefab finds its classes by name.
    void SetUp() override {
        ProgressTest::SetUp();
        RegisterUiWindowComponents();
        ShopWindow::Register();
        SignWindow::Register();
        // Tables and prefabs are read from one scratch root, so the shipped prefabs are copied in
        // beside the test's own tables.
        for (const char* path : {"ui/Prefab/WindowMask.prefab.json", "ui/Prefab/WindowClose.prefab.json",
                                 "ui/Prefab/UIRoot.prefab.json", "ui/Win_ShopWindow.prefab.json",
                                 "ui/Win_SignWindow.prefab.json"})
            resources.CopyShipped(QK_RESOURCES_DIR, path);
        eng::Time::Reset();
        eng::Input::Reset();
        eng::Input::SetScreenSize(750, 1334);
        eng::Display::SetRelativeMouse(nullptr);
        WindowMgr::Instance().Clear();
        engine_ = std::make_unique<eng::Engine>();
        eng::UiSystem::Install(*engine_, nullptr, true);
        eng::Prefab::Instantiate("ui/Prefab/UIRoot");
    }
    void TearDown() override {
        // The shipped prefabs carry every control and template the windows look up.
        EXPECT_FALSE(log.Contains("is missing"));
        // Closing takes the windows' handlers off the bus before their objects go.
        const std::vector<std::string> open = WindowMgr::Instance().openList;
        // Walks a copy of the names, because closing a window may change openList during the loop.
        for (const std::string& name : open) WindowMgr::Instance().CloseWindow(name);
        WindowMgr::Instance().Clear();
        // The scene goes before the base empties the managers' lists, so no window entry outlives
        // the data it shows.
        engine_.reset();
        eng::TweenManager::Current().KillAll(false);
        eng::Time::Reset();
        eng::Input::Reset();
        ProgressTest::TearDown();
    }

    // Gives null if the window did not come up, which callers can assert on.
    template <class W>
    W* Open() {
        WindowMgr::Instance().OpenWindow<W>();
        Advance(0.5f);  // past the open animation
        return W::Instance();
    }
    // Runs whole frames until the time is covered, so half a second takes about 30 of them.
    void Advance(float seconds) {
        for (float t = 0.f; t < seconds; t += 1.f / 60.f) engine_->Frame(1.f / 60.f);
    }
    // A finger down and up on the control's centre, one frame each.
    void Tap(eng::GameObject* control) {
        // A failed assertion here leaves only this helper, so the test that called it goes on.
        ASSERT_NE(control, nullptr);
        const eng::Vec2 p = eng::RectLayout::ScreenRect(control->transform()).Center();
        // Layout measures from the bottom: on a 1334 high screen a centre at 1000 is queued as
        // 334.
        const float y = eng::Input::screenSize().y - p.y;  // input reads pixels from the top
        eng::Input::QueuePointer(0, p.x, y, eng::TouchPhase::Began);
        engine_->Frame(1.f / 60.f);
        eng::Input::QueuePointer(0, p.x, y, eng::TouchPhase::Ended);
        engine_->Frame(1.f / 60.f);
    }

    // Passes null through for a missing object or path, so the helpers below can be chained
    // without checks of their own.
    static eng::GameObject* Child(eng::GameObject* go, std::string_view path) {
        eng::Transform* t = go ? go->transform().Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    static bool Shown(eng::GameObject* go, std::string_view path) {
        eng::GameObject* c = Child(go, path);
        // Looks at the whole hierarchy, so a control that is active under a hidden parent counts
        // as not shown.
        return c && c->activeInHierarchy();
    }
    static std::string TextOf(eng::GameObject* go, std::string_view path) {
        eng::GameObject* c = Child(go, path);
        eng::Text* t = c ? c->GetComponent<eng::Text>() : nullptr;
        // The marker tells a missing text component from one that is present but empty.
        return t ? t->text() : "<none>";
    }
    // Which of the three controls a day entry shows.
    static std::string DayShows(eng::GameObject* entry) {
        // Names are joined with a plus sign, so an entry that wrongly shows two controls reads
        // "btnCanGet+btnLock" and fails the comparison with a single name.
        std::string out;
        for (const char* c : {"btnCanGet", "btnLock", "imgGet"})
            if (Shown(entry, c)) out += out.empty() ? c : std::string("+") + c;
        return out;
    }
    // Keeps the order of the children, so an index into the result matches the row of the table,
    // and leaves out the inactive template.
    static std::vector<eng::GameObject*> ActiveChildren(eng::GameObject* parent) {
        std::vector<eng::GameObject*> out;
        for (eng::Transform* t : parent->transform().children())
            if (t->gameObject()->activeSelf()) out.push_back(t->gameObject());
        return out;
    }

    std::unique_ptr<eng::Engine> engine_;
};

const std::vector<std::string> SIX_DAYS = {"1\tCoin\t10", "2\tCoin\t20", "3\tCoin\t30",
                                           "4\tCoin\t40", "5\tCoin\t50", "6\tCoin\t60"};

TEST_F(ProgressWindowTest, SignEntriesShowEachDaysStateDayAndReward) {
    // Two days are claimed, the last one yesterday, so day three is open today and the later ones
    // are locked.
    LocalSave::SetInt("SignInDay", 2);
    LocalSave::SetDateTime("LastSignedTime", std::chrono::local_seconds(today - days(1)));
    LoadTables({}, SIX_DAYS, {});
    Boot();
    SignWindow* w = Open<SignWindow>();
    ASSERT_NE(w, nullptr);

    eng::GameObject* panel = Child(w->gameObject(), "Root/BG/panelDay");
    const auto entries = ActiveChildren(panel);
    ASSERT_EQ(entries.size(), 6u);  // the template itself stays hidden
    EXPECT_FALSE(Shown(w->gameObject(), "Root/BG/panelDay/dayPrefab"));
    const std::vector<std::string> expected = {"imgGet", "imgGet", "btnCanGet", "btnLock", "btnLock", "btnLock"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(DayShows(entries[i]), expected[i]);
        EXPECT_EQ(TextOf(entries[i], "txtDay"), "Day " + std::to_string(i + 1));
        // Rewards are ten times the day number, which ties each entry to its own table row.
        EXPECT_EQ(TextOf(entries[i], "txtReward"), std::to_string(10 * (i + 1)));
    }
    // Four to a row: the fifth entry starts the second row, below the first.
    const eng::Rect first = eng::RectLayout::ScreenRect(entries[0]->transform());
    const eng::Rect fifth = eng::RectLayout::ScreenRect(entries[4]->transform());
    EXPECT_FLOAT_EQ(first.x, fifth.x);
    // Screen y grows upwards, so the fifth entry's top edge must not rise above the first one's
    // bottom edge; one unit is allowed for rounding.
    EXPECT_LT(fifth.y + fifth.height, first.y + 1.f);
}

TEST_F(ProgressWindowTest, ClaimingFromTheWindowPaysOnceAndOpensTheNextDayOnlyTomorrow) {
    LoadTables({}, SIX_DAYS, {});
    Boot();
    SignWindow* w = Open<SignWindow>();
    auto entries = ActiveChildren(Child(w->gameObject(), "Root/BG/panelDay"));
    ASSERT_EQ(entries.size(), 6u);
    // Drops what booting and opening sent.
    heard.clear();

    Tap(Child(entries[0], "btnCanGet"));
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 10);
    EXPECT_EQ(DayShows(entries[0]), "imgGet");
    // Laid out again on the claim, before the date was stored: the next day must not read claimable.
    EXPECT_EQ(DayShows(entries[1]), "btnLock");
    // Pressing the locked day must neither pay nor advance the day count, so gold stays at 10.
    Tap(Child(entries[1], "btnLock"));
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 10);
    EXPECT_EQ(SignMgr::Instance().SignDay(), 1);

    // Reopened tomorrow, the window offers day two.
    Tap(Child(w->gameObject(), "Root/BG/btnClose"));
    Advance(0.5f);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen(SignWindow::CLASS_NAME));
    // The sign-in clock reads this field, so moving it is enough to reach the next day without
    // another Boot.
    today += days(1);
    Open<SignWindow>();
    // The entries found at the first opening are used again, so this relies on the closed window
    // keeping its objects.
    EXPECT_EQ(DayShows(entries[1]), "btnCanGet");
    Tap(Child(entries[1], "btnCanGet"));
    // Day one paid 10 and day two adds 20.
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 30);
}

TEST_F(ProgressWindowTest, AShorterCalendarReusesEntriesAndHidesTheRest) {
    LoadTables({}, SIX_DAYS, {});
    Boot();
    SignWindow* w = Open<SignWindow>();
    eng::GameObject* panel = Child(w->gameObject(), "Root/BG/panelDay");
    // Counts hidden children as well, including the template, so it shows later whether anything
    // new was created.
    const int made = panel->transform().childCount();
    WindowMgr::Instance().CloseWindow<SignWindow>();
    Advance(0.5f);

    // Emptied first so that days three to six of the longer calendar cannot remain beside the two
    // new rows.
    RefSign::cacheMap.Clear();
    LoadTables({}, {"1\tCoin\t5", "2\tCoin\t6"}, {});
    // The manager builds its day list from the table at Init, so the reload needs another one
    // before the window opens.
    SignMgr::Instance().Init();
    Open<SignWindow>();
    EXPECT_EQ(ActiveChildren(panel).size(), 2u);
    // The same total with only two active children means the spare entries were hidden and not
    // destroyed.
    EXPECT_EQ(panel->transform().childCount(), made);
    EXPECT_EQ(TextOf(ActiveChildren(panel)[1], "txtReward"), "6");
}

TEST_F(ProgressWindowTest, ShopEntriesFollowTheItemsAndAPressUsesOnlyAUsableItem) {
    // Item 3 is in use through this key alone: its task, two games played, is not met and no
    // unlock is saved for it. That is why it falls back to "Locked" once another item is chosen.
    LocalSave::SetInt(ShopMgr::USE_ITEM_ID, 3);
    LocalSave::SetBool("UnLockItemId1", true);
    LoadTables({"1\tNone\t0\tA bow", "2\tGold\t500\tCollect {0} gold", "3\tTask\t9\tWin {0}"}, {},
               {"9\tGameTimes\t2"});
    Boot();
    ShopWindow* w = Open<ShopWindow>();
    ASSERT_NE(w, nullptr);
    auto entries = ActiveChildren(Child(w->gameObject(), "Root/BG/panelItem"));
    ASSERT_EQ(entries.size(), 3u);
    struct Row {
        const char* desc;
        const char* state;
        bool isNew;
    };
    // Checks the same entry objects at each call, so the later calls prove that an open window
    // refreshes in place. Rows are matched by position and must be given in table order.
    auto expectRows = [&](std::initializer_list<Row> rows) {
        int i = 0;
        for (const Row& r : rows) {
            SCOPED_TRACE(i);
            EXPECT_EQ(TextOf(entries[i], "txtDesc"), r.desc);
            EXPECT_EQ(TextOf(entries[i], "txtState"), r.state);
            EXPECT_EQ(Shown(entries[i], "imgNew"), r.isNew);
            ++i;
        }
    };
    // The placeholder takes the amount from the row for a gold item (500), but for a task item the
    // condition of the linked task: item 3 points to task 9, whose condition is 2.
    expectRows({{"A bow", "Use", true}, {"Collect 500 gold", "Locked", false}, {"Win 2", "In use", false}});
    // Only a locked item says what is missing.
    EXPECT_EQ(TextOf(entries[1], "txtProgress"), "<color=#FF0000>0</color>/500");
    EXPECT_TRUE(Shown(entries[1], "txtProgress"));
    EXPECT_FALSE(Shown(entries[0], "txtProgress"));

    heard.clear();
    Tap(entries[1]);  // locked
    Tap(entries[2]);  // already in use
    // Neither a locked item nor the one in use may send anything, not even an unlock attempt.
    EXPECT_TRUE(heard.empty());

    Tap(entries[0]);
    // One message with the id of the newly used item; the item it replaces is not announced
    // separately.
    EXPECT_EQ(heard, (Journal{{SendType::UseItemChange, {1}}}));
    expectRows({{"A bow", "In use", false}, {"Collect 500 gold", "Locked", false}, {"Win 2", "Locked", false}});

    // An unlock while the window is open shows at once.
    CurrencyMgr::Instance().SetGold(500);
    // Called on the item itself and not through a tap, so the entry can only change by following
    // the manager's notice.
    ASSERT_EQ(ShopMgr::Instance().GetItemInfo(2)->TryUnLockItem(), UnLockItemResult::Success);
    expectRows({{"A bow", "In use", false}, {"Collect 500 gold", "Use", true}, {"Win 2", "Locked", false}});
    EXPECT_FALSE(Shown(entries[1], "txtProgress"));
}

}  // namespace
}  // namespace citytest
