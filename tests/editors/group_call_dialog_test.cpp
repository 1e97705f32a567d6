/*
 * Checks how a group call dialog turns the text of a grid cell into selections in two lists, and
 * turns a selection back into a cell text. Option 1 goes with list 0 and option 2 with list 1, so
 * the tests index the lists with option - 1. A dialog is built from a cell, its OK or Cancel
 * handler is called directly, and cellResult() then holds the new text or nothing.
 */
#include "editors/group_call_dialog.h"

#include "channel_test_support.h"

#include <QComboBox>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace vandrel;
using namespace vandrel::test;

TEST(GroupCallDialog, LoadsTheCellIntoBothLists)
{
    ensureChannelTestApp();
    struct Case { const char* cell; const char* tts; const char* five; };
    // A text that fits one list leaves the other at OFF: "5T 4" gives OFF and "First 4". "5T 7"
    // leaves both at OFF.
    const Case cases[] = {
        {"OFF", "OFF", "OFF"},       {"Tone A", "Tone A", "OFF"}, {"Tone B", "Tone B", "OFF"},
        {"5T 1", "OFF", "First 1"}, {"5T 4", "OFF", "First 4"},  {"5T 7", "OFF", "OFF"},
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
        // The other list: 2 - 1 = 1 for option 1, 2 - 2 = 0 for option 2.
        EXPECT_FALSE(d.cboTwoSig[2 - k.option]->isEnabled());
        d.cboTwoSig[k.option - 1]->setCurrentIndex(k.position);
        d.cmdOK_Click();
        EXPECT_EQ(d.cellResult(), QString::fromLatin1(k.text));
    }
    GroupCallDialog d(QStringLiteral("Tone A"));
    d.optSig[1]->click();
    d.cmdCancel_Click();
    // Cancel yields no value at all, which differs from the text "OFF".
    EXPECT_FALSE(d.cellResult().has_value());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Group Call"));
}
