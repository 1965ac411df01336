// The item information panel: what it shows for a locked and an unlocked item, and when it closes.
#include <gtest/gtest.h>

#include <memory>

#include "city/view/ItemInfo.h"
#include "city/view/ItemInfoView.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace citytest {
namespace {

// A scripted item: conditionMet decides the result of an unlock attempt and tries counts the
// attempts. A successful attempt leaves locked as it was, so the panel's closing has to come from
// the returned result.
class FakeItem : public ItemInfo {
public:
    std::string GetDesc() const override { return "Reach level 5"; }
    std::string GetProgress() const override { return "<color=#FF0000>3</color>/5"; }
    bool IsLocked() const override { return locked; }
    bool TryUnLockItem() override {
        ++tries;
        return conditionMet;
    }
    bool locked = true;
    bool conditionMet = false;
    int tries = 0;
};

// Builds the panel by hand instead of loading a prefab. The engine is declared before the view, so
// it is destroyed after it and the panel object outlives the view.
class ItemInfoViewTest : public ::testing::Test {
protected:
    // The view receives nothing but the panel, so the controls are put under the paths it looks
    // for before it is constructed.
    void SetUp() override {
        panel = engine.scene().CreateGameObject("Info");
        for (const char* path : {"Message/info", "Message/process"}) Add(path)->AddComponent<eng::Text>();
        for (const char* path : {"Button/btnOK", "Button/btnUnlock"}) Add(path)->AddComponent<eng::Button>();
        view = std::make_unique<ItemInfoView>(panel);
    }
    // Creates the child and, if needed, its parent: "Message/info" makes Message, and
    // "Message/process" then finds and reuses it. The path must hold one slash; without it npos +
    // 1 wraps to 0 and parent and child would both take the whole string as their name.
    eng::GameObject* Add(std::string_view path) {
        const auto slash = path.find('/');
        const std::string parent(path.substr(0, slash));
        eng::Transform* p = panel->transform().Find(parent);
        if (!p) {
            eng::GameObject* g = engine.scene().CreateGameObject(parent);
            g->transform().SetParent(&panel->transform(), false);
            p = &g->transform();
        }
        eng::GameObject* child = engine.scene().CreateGameObject(std::string(path.substr(slash + 1)));
        child->transform().SetParent(p, false);
        return child;
    }
    bool UnlockShown() const { return view->btnUnLock->gameObject()->activeSelf(); }

    eng::Engine engine;
    eng::GameObject* panel = nullptr;
    std::unique_ptr<ItemInfoView> view;
    FakeItem item;
};

TEST_F(ItemInfoViewTest, StartsHiddenAndShowsTheItemWithItsUnlockButtonOnlyWhileLocked) {
    EXPECT_FALSE(panel->activeSelf());
    // One view is reused with the locked item first, so the second pass also proves that a button
    // shown earlier is hidden again.
    for (bool locked : {true, false}) {
        item.locked = locked;
        view->OpenInfo(&item);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_EQ(view->txtDesc->text(), "Reach level 5");
        EXPECT_EQ(view->txtProgress->text(), "<color=#FF0000>3</color>/5");
        EXPECT_EQ(UnlockShown(), locked);
    }
}

TEST_F(ItemInfoViewTest, UnlockClosesOnlyOnSuccessAndCloseAlwaysCloses) {
    view->OpenInfo(&item);
    view->btnUnLock->onClick.Invoke();
    EXPECT_EQ(item.tries, 1);
    EXPECT_TRUE(panel->activeSelf());  // condition not met: the panel stays

    item.conditionMet = true;
    view->btnUnLock->onClick.Invoke();
    EXPECT_FALSE(panel->activeSelf());

    // Reopened after a successful unlock, so the close button is tested on a visible panel and not
    // on one that is already hidden.
    view->OpenInfo(&item);
    view->btnClose->onClick.Invoke();
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace citytest
