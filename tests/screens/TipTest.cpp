// The tip: shown 1.5 s, then its closing clip and 0.5 s later gone; a second tip only replaces the text.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/windows/QvMsgTipWindow.h"

namespace {

// Moves the tip window through time with Step() and reads its text, its open state and coDelay,
// which is empty while the tip is shown and set once it is closing.
class TipTest : public ScreenFixture {
protected:
    QvMsgTipWindow& Tip() { return *QvMsgTipWindow::Instance(); }
    std::string Shown() { return Tip().txtTitle ? Tip().txtTitle->text() : ""; }
};

TEST_F(TipTest, ASecondTipReplacesTheTextAndGoesWhenTheFirstWould) {
    Tip().ShowTip("Not enough money!");
    Step(1.f);
    Tip().ShowTip("{0} more to go", {"3"});
    EXPECT_EQ(Shown(), "3 more to go");
    // Now 1.45 s after the first tip; the next steps reach 1.55, 1.95 and 2.05 s, either side of
    // the 1.5 s and 2 s marks.
    Step(0.45f);
    EXPECT_FALSE(Tip().coDelay);
    Step(0.1f);
    EXPECT_TRUE(Tip().coDelay) << "closing 1.5 s after the first tip";
    Step(0.4f);
    EXPECT_TRUE(IsOpen("QvMsgTipWindow"));
    Step(0.1f);
    EXPECT_FALSE(IsOpen("QvMsgTipWindow"));
}

TEST_F(TipTest, TheCloseButtonShortensTheTipButDoesNothingOnceClosing) {
    Tip().ShowNoAdTip();
    EXPECT_EQ(Shown(), "No Ad Ready!");
    Step(0.3f);
    Tip().btnClose->onClick.Invoke();
    Step(1.f / 60.f);
    ASSERT_TRUE(Tip().coDelay);
    const eng::RoutineHandle closing = Tip().coDelay;
    Step(0.2f);
    Tip().btnClose->onClick.Invoke();
    Step(1.f / 60.f);
    EXPECT_EQ(Tip().coDelay, closing) << "no second close";
    // About 0.57 s after closing began but only 0.37 s after the second click, so a restarted
    // close would still be open here.
    Step(0.35f);
    EXPECT_FALSE(IsOpen("QvMsgTipWindow"));

    // A later tip starts its own full time.
    Tip().ShowTip("again");
    Step(1.3f);
    EXPECT_TRUE(IsOpen("QvMsgTipWindow"));
    EXPECT_FALSE(Tip().coDelay);
}

}  // namespace
