#include "editors/group_call_dialog.h"

#include "channel_test_support.h"
#include "support/qt/widget_looks.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace vandrel;
using namespace vandrel::test;

// "Tone B" cut to its left half reads like "Tone E".
TEST(GroupCallDialogLooks, BothListsShowTheirItemsWhole)
{
    ensureChannelTestApp();
    GroupCallDialog d(QStringLiteral("Tone B"));
    for (QComboBox* list : d.cboTwoSig) {
        EXPECT_LE(widestItem(*list), listTextRoom(*list)) << list->itemText(list->count() - 1).toStdString();
        EXPECT_TRUE(d.rect().contains(list->geometry()));
    }
}
