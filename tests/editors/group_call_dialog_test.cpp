/*
 * Tests the Group Call dialog alone, by calling its handlers, and then from the channel grid,
 * where a click on column 14 opens it modally. The dialog starts from a cell text, looks it up in
 * a Tone A/Tone B list and a 5T list, and hands back a new text, or none after Cancel.
 */
#include "editors/group_call_dialog.h"

#include "channel_test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace vandrel;
using namespace vandrel::test;

TEST(GroupCallDialog, LoadsTheCellIntoBothLists)
{
    ensureChannelTestApp();
    struct Case { const char* cell; const char* tts; const char* five; };
    // The second list shows "5T 4" as "First 4". "5T 7" has no item in either list, so both stay
    // without a text.
    const Case cases[] = {
        {"OFF", "OFF", "OFF"},       {"Tone A", "Tone A", "OFF"}, {"Tone B", "Tone B", "OFF"},
        {"5T 1", "OFF", "First 1"}, {"5T 4", "OFF", "First 4"},  {"5T 7", "", ""},
    };
    for (const Case& k : cases) {
        GroupCallDialog d(QString::fromLatin1(k.cell));
        EXPECT_EQ(d.cboTwoSig[0]->currentText(), QString::fromLatin1(k.tts)) << k.cell;
        EXPECT_EQ(d.cboTwoSig[1]->currentText(), QString::fromLatin1(k.five)) << k.cell;
    }
}

TEST(GroupCallDialog, OkWritesTheChosenText)
{
    ensureChannelTestApp();
    struct Case { int option; int position; const char* text; };
    const Case cases[] = {
        {1, 0, "OFF"}, {1, 1, "Tone A"}, {1, 2, "Tone B"},
        {2, 0, "OFF"}, {2, 3, "5T 3"},   {2, 4, "5T 4"},
    };
    for (const Case& k : cases) {
        GroupCallDialog d(QStringLiteral("OFF"));
        d.optSig[k.option]->click();
        EXPECT_TRUE(d.cboTwoSig[k.option - 1]->isEnabled());
        // 2 - option is the index of the other list: 1 for option 1, 0 for option 2.
        EXPECT_FALSE(d.cboTwoSig[2 - k.option]->isEnabled());
        d.cboTwoSig[k.option - 1]->setCurrentIndex(k.position);
        d.cmdOK_Click();
        EXPECT_EQ(d.cellResult(), QString::fromLatin1(k.text));
    }
    GroupCallDialog d(QStringLiteral("Tone A"));
    d.optSig[1]->click();
    d.cmdCancel_Click();
    // Cancel leaves no value at all, which differs from a chosen "OFF".
    EXPECT_FALSE(d.cellResult().has_value());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Group Call"));
}

namespace {

// Clicks the grid's Group Call cell of channel 1; once the dialog is up,
// does what the user does in it, then clicks OK.
void editGroupCall(ChannelView& v, const std::function<void(GroupCallDialog&)>& inDialog)
{
    bool seen = false;
    // The click below returns only when the modal dialog has closed, so the work inside it must be
    // queued first; the timer then fires in the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<GroupCallDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        inDialog(*dialog);
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    });
    QTableWidget* grid = v.editor->gridChannel;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(1, 14)).center());
    // Without this check a click that opens no dialog would pass as a cell left unchanged.
    EXPECT_TRUE(seen);
}

} // namespace

// Every text the decoder writes into a Group Call cell, under either system.
TEST(GroupCallDialogOnTheGrid, OkWithoutAChangeKeepsTheCell)
{
    QStringList texts = {QStringLiteral("OFF"), QStringLiteral("Tone A"), QStringLiteral("Tone B")};
    // Texts such as "5T 7" have no list item, yet OK must not replace them with "OFF".
    for (int n = 1; n <= 15; ++n)
        texts << QStringLiteral("5T %1").arg(n);
    for (int position : {0, 1}) {
        ChannelView v;
        v.host.selCallPosition = position;
        for (const QString& text : texts) {
            v.editor->setCellText(1, 14, text);
            editGroupCall(v, [](GroupCallDialog&) {});
            EXPECT_EQ(v.cell(1, 14), text) << (position == 0 ? "TTS" : "5 Tone");
        }
    }
}

TEST(GroupCallDialogOnTheGrid, AChoiceIsWrittenAlsoOverATextTheListsCannotShow)
{
    struct Case { int position; const char* cell; const char* written; };
    const Case cases[] = {
        {1, "5T 7", "OFF"},    // the first item below no item
        {0, "5T 7", "OFF"},
        {1, "5T 3", "5T 4"},
        {0, "Tone A", "Tone B"},
    };
    for (const Case& k : cases) {
        ChannelView v;
        v.host.selCallPosition = k.position;
        v.editor->setCellText(1, 14, QString::fromLatin1(k.cell));
        editGroupCall(v, [&](GroupCallDialog& d) {
            // The host's position is also the index of the list in use. Down moves from "5T 3" to
            // "5T 4", and from no item to the first one, "OFF".
            QComboBox* list = d.cboTwoSig[static_cast<std::size_t>(k.position)];
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
        });
        EXPECT_EQ(v.cell(1, 14), QString::fromLatin1(k.written)) << k.cell;
    }
}
