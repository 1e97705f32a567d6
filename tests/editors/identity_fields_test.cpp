/*
 * Exercises the text boxes of the function panels: which keys they take, how their checks repair
 * bad text, and how the reset time box works with its off box and its spinner. The tests put text
 * into a box, then trigger the check by a direct call, a key or a focus change, and compare the
 * text and the recorded messages. Messages pile up in the fixture, so they are cleared before a
 * part that counts them. Settings travel through the host's image by decode() and encode().
 */
#include "function_panels_fixture.h"

#include "image/settings_codec.h"

#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

using namespace vandrel;
using namespace vandrel::test;

namespace {
const QString kDashes = QStringLiteral("----------------");

class IdentityFieldsTest : public FunctionPanelsTest {
protected:
    IdentityFieldsTest() { decodeDefaults(); }
    QLineEdit* reset() const { return panels->txtResetTime; }
    void startResetTime(const QString& text)
    {
        // The off box disables the reset time box, and a disabled box takes no keys, so it is
        // unticked first.
        panels->chkResetTimeOFF->setChecked(false);
        reset()->setText(text);
        // With the cursor at the end, typed digits append and Backspace removes the last digit.
        reset()->setCursorPosition(text.size());
        // Cleared last, so that a test counts just what its own steps raise.
        messages.clear();
    }
};
} // namespace

TEST_F(IdentityFieldsTest, DtmfKeyFilterFoldsSmallLettersAndDropsTheRest)
{
    panels->txtANI->clear();
    // Small a and b become capitals, while the space and the e are dropped.
    QTest::keyClicks(panels->txtANI, "12ab e#*9");
    EXPECT_EQ(panels->txtANI->text(), "12AB#*9");
    EXPECT_GT(host.modified, 0); // typing changes the codeplan
    // A null character means the key is refused. The dash is refused too, although the placeholder
    // consists of dashes.
    for (QChar c : QStringLiteral("xE-\x16\r"))
        EXPECT_TRUE(FunctionPanels::filterDtmfKey(c).isNull()) << int(c.unicode());
}

TEST_F(IdentityFieldsTest, DtmfCheckRepairsWithThePlaceholder)
{
    struct Case { QLineEdit* box; QString text; QString message; };
    const Case cases[] = {
        {panels->txtConnect, "12x4", "Connect ID Invalid!"},
        {panels->txtDisconnect, "12a", "Disconnect ID Invalid!"},
        {panels->txtANI, "1 2", "Emergency ANI Invalid!"},
    };
    choose(radio(kPttId), 3);
    for (const auto& c : cases) {
        messages.clear();
        c.box->setText(c.text);
        // All three checks run in every case but one message is expected, so the other two boxes
        // must pass. From the second case on, txtConnect holds the dashes of its own repair, which
        // shows that the placeholder counts as valid.
        panels->txtConnect_Validate();
        panels->txtDisconnect_Validate();
        panels->txtANI_Validate();
        ASSERT_EQ(messages.shown().size(), 1u) << c.message.toStdString();
        EXPECT_EQ(messages.shown()[0].text, c.message);
        EXPECT_EQ(messages.shown()[0].title, "Error");
        EXPECT_EQ(c.box->text(), kDashes);
    }
    messages.clear();
    // Dashes after the digits are valid as well, and the text stays as it is.
    panels->txtDisconnect->setText("12--");
    panels->txtDisconnect_Validate();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(panels->txtDisconnect->text(), "12--");
}

TEST_F(IdentityFieldsTest, ResetTimeRangeCheck)
{
    struct Case { QString typed; QString shown; bool off; };
    // "0" becomes "1" and ticks the off box, "300" is cut to 255, and "007" is in range and keeps
    // its zeros. An empty box gets "1" but stays switched on.
    const Case cases[] = {{"0", "1", true}, {"300", "255", false}, {"007", "007", false}, {"", "1", false}};
    for (const auto& c : cases) {
        startResetTime(c.typed);
        panels->txtResetTime_Validate();
        EXPECT_EQ(reset()->text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(panels->chkResetTimeOFF->isChecked(), c.off) << c.typed.toStdString();
        EXPECT_EQ(reset()->isEnabled(), !c.off);
    }
    startResetTime("300");
    // Return applies the same range rule, again without a message.
    QTest::keyClick(reset(), Qt::Key_Return);
    EXPECT_EQ(reset()->text(), "255");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(IdentityFieldsTest, ResetTimeKeys)
{
    startResetTime("1");
    // Down at the lower bound ticks the off box instead of showing 0. The spinner, in contrast,
    // stops at 1 and leaves the box unticked.
    QTest::keyClick(reset(), Qt::Key_Down);
    EXPECT_EQ(reset()->text(), "1");
    EXPECT_TRUE(panels->chkResetTimeOFF->isChecked());

    startResetTime("255");
    QTest::keyClick(reset(), Qt::Key_Up);
    EXPECT_EQ(reset()->text(), "255");

    startResetTime("12");
    // Home and Left must be swallowed: had either moved the cursor away from the end, Backspace
    // could not turn "12" into "1".
    for (auto k : {Qt::Key_Delete, Qt::Key_Home, Qt::Key_Left, Qt::Key_Backspace})
        QTest::keyClick(reset(), k);
    EXPECT_EQ(reset()->text(), "1"); // only Backspace acted
    QTest::keyClick(reset(), Qt::Key_X);
    // The X is dropped and the keypad 7 is appended to "1".
    QTest::keyClick(reset(), Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(reset()->text(), "17");

    // A digit in an empty box: the message, "1", then the digit.
    startResetTime("");
    QTest::keyClick(reset(), Qt::Key_5);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Auot Reset Time Invalid!");
    EXPECT_EQ(reset()->text(), "15");

    // A keypad digit's key-down is cancelled before the range rule; it still types.
    startResetTime("");
    QTest::keyClick(reset(), Qt::Key_5, Qt::KeypadModifier);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(reset()->text(), "5");
}

TEST_F(IdentityFieldsTest, SpinnerStepsWithinRangeWithoutSwitchingOff)
{
    // The spinner's value is no time but a resting position: one above it means a step down, one
    // below it a step up. The handler puts the value back to rest after a step.
    auto* spin = panels->vsbResetTime;
    startResetTime("1");
    spin->setValue(FunctionPanels::kSpinnerRest + 1); // lower arrow
    EXPECT_EQ(reset()->text(), "1");
    EXPECT_FALSE(panels->chkResetTimeOFF->isChecked());
    EXPECT_EQ(spin->value(), FunctionPanels::kSpinnerRest);

    startResetTime("254");
    spin->setValue(FunctionPanels::kSpinnerRest - 1);
    // The same value counts as a change again just because the first step went back to rest. The
    // text goes 254, 255, 255.
    spin->setValue(FunctionPanels::kSpinnerRest - 1);
    EXPECT_EQ(reset()->text(), "255");

    startResetTime("");
    // A step from an empty box raises the message and fills in "1", and the step itself is not
    // added: the result is "1", not "2".
    spin->setValue(FunctionPanels::kSpinnerRest - 1);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Auto Reset Time Invalid!");
    EXPECT_EQ(reset()->text(), "1");
}

// A message box takes the mouse release away from the arrow that raised it;
// the arrow must not go on stepping behind the message.
TEST_F(IdentityFieldsTest, SpinnerArrowLetGoWhenItsMessageShows)
{
    // repeatAction() is protected in QAbstractSlider. A derived class may form the member pointer,
    // which can then be called on the panel's own scroll bar.
    struct RepeatPeek : QScrollBar {
        static auto action() { return &RepeatPeek::repeatAction; }
    };
    auto* spin = panels->vsbResetTime;
    QStyleOptionSlider opt;
    // The style works out the arrow's place from these fields, so they have to mirror the real
    // scroll bar for the press to hit it.
    opt.initFrom(spin);
    opt.orientation = spin->orientation();
    opt.minimum = spin->minimum();
    opt.maximum = spin->maximum();
    opt.sliderPosition = opt.sliderValue = spin->value();
    opt.singleStep = spin->singleStep();
    opt.pageStep = spin->pageStep();
    const QPoint upArrow =
        spin->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSubLine, spin).center();

    startResetTime("7");
    QTest::mousePress(spin, Qt::LeftButton, {}, upArrow);
    EXPECT_EQ(reset()->text(), "8");
    EXPECT_NE((spin->*RepeatPeek::action())(), QAbstractSlider::SliderNoAction); // held: keeps stepping
    // Without this release the arrow would stay held into the second half of the test.
    QTest::mouseRelease(spin, Qt::LeftButton, {}, upArrow);

    startResetTime("");
    QTest::mousePress(spin, Qt::LeftButton, {}, upArrow); // no release follows
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(reset()->text(), "1");
    EXPECT_EQ((spin->*RepeatPeek::action())(), QAbstractSlider::SliderNoAction);
}

TEST_F(IdentityFieldsTest, OffBoxAndDecodedResetTime)
{
    host.img.m_AutoResetFiveTone[0] = 45;
    ASSERT_TRUE(decode());
    EXPECT_EQ(reset()->text(), "45");
    EXPECT_TRUE(reset()->isEnabled());
    // Reset here so that the count below comes from the second decode.
    host.modified = 0;
    // A stored 0 means off: it ticks the off box and leaves the old text alone.
    host.img.m_AutoResetFiveTone[0] = 0;
    ASSERT_TRUE(decode());
    EXPECT_TRUE(panels->chkResetTimeOFF->isChecked());
    EXPECT_EQ(reset()->text(), "45"); // kept, disabled
    EXPECT_FALSE(reset()->isEnabled());
    EXPECT_FALSE(panels->vsbResetTime->isEnabled());
    EXPECT_GT(host.modified, 0);
    // The off box decides what is stored: 0 is written although the box still shows 45.
    encode();
    EXPECT_EQ(host.img.m_AutoResetFiveTone[0], 0);
}

TEST_F(IdentityFieldsTest, PatrolCodes)
{
    panels->chkPatrol->setChecked(true);
    EXPECT_TRUE(panels->txtOwn->isEnabled());
    panels->txtOwn->clear();
    // The letter a is dropped here, although the emergency ANI box accepts it as A.
    QTest::keyClicks(panels->txtOwn, "1a*#9");
    EXPECT_EQ(panels->txtOwn->text(), "1*#9");
    // The two checks differ: a Part Code of the wrong length is reported but kept, while an
    // invalid own code is replaced by dashes.
    panels->txtPart->setText("12");
    panels->txtPart_Validate();
    panels->txtOwn->setText("12x4");
    panels->txtOwn_Validate();
    EXPECT_EQ(messages.texts(), (QStringList{"The length of Part Code must be 6!", "Patrol Code Invalid!"}));
    EXPECT_EQ(panels->txtPart->text(), "12");
    EXPECT_EQ(panels->txtOwn->text(), "----");
    // Unticking disables the box and also discards the "12", leaving six dashes.
    panels->chkPatrol->setChecked(false);
    EXPECT_FALSE(panels->txtPart->isEnabled());
    EXPECT_EQ(panels->txtPart->text(), "------");
}

TEST_F(IdentityFieldsTest, TabLeavesTheBoxesAndRunsTheirChecks)
{
    window.show();
    window.activateWindow();
    // Widgets get the keyboard focus just in an active window, and the Tab below needs a real
    // focus change.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    choose(radio(kPttId), 3);
    panels->txtConnect->setText("12x");
    panels->txtConnect->setFocus();
    ASSERT_TRUE(panels->txtConnect->hasFocus());
    QTest::keyClick(panels->txtConnect, Qt::Key_Tab);
    EXPECT_FALSE(panels->txtConnect->hasFocus());
    // The whole list is compared, so the check must run exactly once on leaving.
    EXPECT_EQ(messages.texts(), QStringList{"Connect ID Invalid!"});
    EXPECT_EQ(panels->txtConnect->text(), kDashes);
}

TEST_F(IdentityFieldsTest, ChecksRunOnlyWhenTheFocusReallyLeaves)
{
    struct Case { Qt::FocusReason reason; bool checks; };
    // A popup or a switch to another window takes the focus for a while, so half-typed text must
    // survive both.
    const Case cases[] = {{Qt::MouseFocusReason, true}, {Qt::TabFocusReason, true},
                          {Qt::PopupFocusReason, false}, {Qt::ActiveWindowFocusReason, false}};
    for (const auto& c : cases) {
        messages.clear();
        panels->txtANI->setText("1x");
        // Sending the event by hand fixes the focus reason without moving the real focus.
        QFocusEvent out(QEvent::FocusOut, c.reason);
        QApplication::sendEvent(panels->txtANI, &out);
        EXPECT_EQ(messages.shown().size(), c.checks ? 1u : 0u) << c.reason;
        EXPECT_EQ(panels->txtANI->text(), c.checks ? kDashes : QStringLiteral("1x")) << c.reason;
    }
}

TEST_F(IdentityFieldsTest, SteppedResetTimeAboveTheTypingLimitGoesToTheBound)
{
    startResetTime("99");
    // Typing does not apply the range, so 999 can stand in the box until a step or a check.
    QTest::keyClick(reset(), Qt::Key_9);
    EXPECT_EQ(reset()->text(), "999");
    QTest::keyClick(reset(), Qt::Key_Up); // 1000, then the range rule
    EXPECT_EQ(reset()->text(), "255");

    startResetTime("999");
    // An upward spinner step from 999 ends at the bound in the same way as the Up key.
    panels->vsbResetTime->setValue(FunctionPanels::kSpinnerRest - 1);
    EXPECT_EQ(reset()->text(), "255");
}
