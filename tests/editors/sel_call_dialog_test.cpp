/*
 * Checks how a select-call cell text becomes dialog state and how that state becomes a cell text
 * again. The constructor takes a cell and sets three radio buttons, a tone list and a code box;
 * the tests then drive these widgets, press OK or Cancel and read cellResult(). A code is checked
 * on OK and when its box loses the focus. The messages this causes are collected by the scripted
 * message object held next to the dialog.
 */
#include "editors/sel_call_dialog.h"

#include "channel_test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace vandrel;
using namespace vandrel::test;

namespace {

// The members are initialised before the constructor body runs, so message scripting is in place
// when the dialog is built. On destruction messages goes first, then the dialog.
struct Dialog {
    explicit Dialog(const QString& cell) { ensureChannelTestApp(); d = std::make_unique<SelCallDialog>(cell); }
    std::unique_ptr<SelCallDialog> d;
    ScriptedMessages messages;
};

} // namespace

TEST(SelCallDialog, LoadsTheCell)
{
    // option is the index of the one checked radio button. The list shows "1" for cells that are
    // no TTS entry, although it is disabled there.
    struct Case { const char* cell; int option; const char* list; const char* code; bool listOn; bool codeOn; };
    const Case cases[] = {
        {"OFF", 0, "1", "", false, false},
        {"TTS 8", 1, "8", "", true, false},
        {"TTS 3", 1, "3", "", true, false},
        {"TTS 0", 1, "", "", true, false},  // entries a radio can hold outside 1..8: no item
        {"TTS 12", 1, "", "", true, false},
        {"5T 04321", 2, "1", "04321", false, true},
        {"5T 000010", 2, "1", "00010", false, true},
    };
    for (const Case& k : cases) {
        Dialog t(QString::fromLatin1(k.cell));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(t.d->optSig[i]->isChecked(), i == k.option) << k.cell;
        EXPECT_EQ(t.d->cboTwoSig->currentText(), QString::fromLatin1(k.list)) << k.cell;
        // The box shows the last five characters: "000010", where a nibble of 10 takes two
        // characters, appears as "00010".
        EXPECT_EQ(t.d->txtFiveSig->text(), QString::fromLatin1(k.code)) << k.cell;
        EXPECT_EQ(t.d->cboTwoSig->isEnabled(), k.listOn) << k.cell;
        EXPECT_EQ(t.d->txtFiveSig->isEnabled(), k.codeOn) << k.cell;
    }
    Dialog t(QStringLiteral("OFF"));
    EXPECT_EQ(t.d->windowTitle(), QStringLiteral("TTS/5 Tone"));
}

TEST(SelCallDialog, OkWritesTheChosenText)
{
    {
        Dialog t(QStringLiteral("TTS 8"));
        t.d->cmdOK_Click();
        EXPECT_EQ(t.d->cellResult(), QStringLiteral("TTS 8"));
        EXPECT_EQ(t.d->result(), QDialog::Accepted);
    }
    {
        Dialog t(QStringLiteral("OFF"));
        // The list already stood at "1" while disabled, so choosing the option is enough to get
        // "TTS 1".
        t.d->optSig[1]->click();
        EXPECT_TRUE(t.d->cboTwoSig->isEnabled());
        EXPECT_EQ(t.d->cboTwoSig->currentText(), QStringLiteral("1"));
        t.d->cmdOK_Click();
        EXPECT_EQ(t.d->cellResult(), QStringLiteral("TTS 1"));
    }
    {
        Dialog t(QStringLiteral("5T 12345"));
        t.d->optSig[0]->click();
        EXPECT_FALSE(t.d->txtFiveSig->isEnabled());
        t.d->cmdOK_Click();
        EXPECT_EQ(t.d->cellResult(), QStringLiteral("OFF"));
        EXPECT_TRUE(t.messages.shown().empty());
    }
    {
        Dialog t(QStringLiteral("TTS 2"));
        t.d->cmdCancel_Click();
        // The result stays an empty optional, which differs from any text OK can give, "OFF"
        // included.
        EXPECT_FALSE(t.d->cellResult().has_value());
        EXPECT_EQ(t.d->result(), QDialog::Rejected);
    }
    {
        Dialog t(QStringLiteral("TTS 2"));
        t.d->optSig[2]->click();
        t.d->txtFiveSig->setText(QStringLiteral("55555"));
        t.d->reject(); // Esc or the window's close button
        EXPECT_FALSE(t.d->cellResult().has_value());
    }
}

// OK without a change writes back what the cell held, also where the
// dialog cannot show it; a change writes the dialog's text.
TEST(SelCallDialog, OkWithoutAChangeKeepsTheCell)
{
    struct Case { const char* cell; std::function<void(SelCallDialog&)> change; const char* written; };
    // With no item selected, as for "TTS 0", the Down key moves to the first item, hence "TTS 1".
    const auto down = [](SelCallDialog& d) { QTest::keyClick(d.cboTwoSig, Qt::Key_Down); };
    const auto offAndBack = [](SelCallDialog& d) {
        QTest::mouseClick(d.optSig[0], Qt::LeftButton);
        QTest::mouseClick(d.optSig[1], Qt::LeftButton);
    };
    // A change is judged by the final state, not by whether a widget was touched: setting "01510"
    // again keeps the seven characters of "0001510", while "01511" writes just the five shown.
    const Case cases[] = {
        {"TTS 0", {}, "TTS 0"},
        {"TTS 12", {}, "TTS 12"},
        {"TTS 0", offAndBack, "TTS 0"}, // back where it was
        {"TTS 8", {}, "TTS 8"},
        {"5T 0001510", {}, "5T 0001510"}, // nibbles of 15 and 10; the box shows 01510
        {"OFF", {}, "OFF"},
        {"TTS 0", down, "TTS 1"},
        {"TTS 12", [](SelCallDialog& d) { QTest::mouseClick(d.optSig[0], Qt::LeftButton); }, "OFF"},
        {"5T 0001510", [](SelCallDialog& d) { d.txtFiveSig->setText(QStringLiteral("01510")); }, "5T 0001510"},
        {"5T 0001510", [](SelCallDialog& d) { d.txtFiveSig->setText(QStringLiteral("01511")); }, "5T 01511"},
    };
    for (const Case& k : cases) {
        Dialog t(QString::fromLatin1(k.cell));
        t.d->show();
        if (k.change)
            k.change(*t.d);
        QTest::mouseClick(t.d->cmdOK, Qt::LeftButton);
        EXPECT_EQ(t.d->cellResult(), QString::fromLatin1(k.written)) << k.cell;
        EXPECT_TRUE(t.messages.shown().empty()) << k.cell;
    }
}

TEST(SelCallDialog, CodeCheckPadsAndReports)
{
    struct Case { const char* entered; const char* repaired; const char* message; };
    // Digits up to the first other character are kept and zeros fill up to five: "12a45" becomes
    // "12000". A wrong character outranks a wrong length, so "x" gives the second message although
    // it is also too short.
    const Case cases[] = {
        {"123", "12300", "The number of 5 Tone must be five!"},
        {"", "00000", "The number of 5 Tone must be five!"},
        {"12a45", "12000", "Invalide 5 Tone!"},
        {"x", "00000", "Invalide 5 Tone!"},
        {"54321", "54321", nullptr},
    };
    for (const Case& k : cases) {
        Dialog t(QStringLiteral("5T 00000"));
        t.d->txtFiveSig->setText(QString::fromLatin1(k.entered)); // as pasted
        t.d->cmdOK_Click();
        EXPECT_EQ(t.d->cellResult(), QStringLiteral("5T ") + QString::fromLatin1(k.repaired)) << k.entered;
        if (k.message) {
            ASSERT_EQ(t.messages.shown().size(), 1u) << k.entered;
            const Message& m = t.messages.shown()[0];
            EXPECT_EQ(m.text, QString::fromLatin1(k.message));
            EXPECT_EQ(m.title, QStringLiteral("Error"));
            EXPECT_EQ(m.icon, MsgIcon::Exclamation);
        } else {
            EXPECT_TRUE(t.messages.shown().empty());
        }
    }
}

TEST(SelCallDialog, CodeBoxTakesOnlyDigitsAndChecksOnLeaving)
{
    Dialog t(QStringLiteral("5T 00000"));
    t.d->show();
    t.d->txtFiveSig->clear();
    QTest::keyClicks(t.d->txtFiveSig, QStringLiteral("1a2-3"));
    EXPECT_EQ(t.d->txtFiveSig->text(), QStringLiteral("123"));
    // The event carries character 127 as its text, so a filter that looks at the text alone would
    // drop Delete as a non-digit. At position 0 it must remove the "1".
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
    t.d->txtFiveSig->setCursorPosition(0);
    QApplication::sendEvent(t.d->txtFiveSig, &del);
    EXPECT_EQ(t.d->txtFiveSig->text(), QStringLiteral("23"));
    t.d->txtFiveSig->setText(QStringLiteral("123"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(t.d->txtFiveSig, &out);
    EXPECT_EQ(t.messages.texts(), QStringList{QStringLiteral("The number of 5 Tone must be five!")});
    EXPECT_EQ(t.d->txtFiveSig->text(), QStringLiteral("12300"));
    // Pending events run before the selection is read, so a selection set from a queued call
    // counts too.
    QCoreApplication::processEvents();
    EXPECT_EQ(t.d->txtFiveSig->selectedText(), QStringLiteral("12300"));
    t.d->cmdOK_Click();
    EXPECT_EQ(t.d->cellResult(), QStringLiteral("5T 12300"));
    // The repaired code passes the check on OK, so no second message appears.
    EXPECT_EQ(t.messages.shown().size(), 1u);
}
