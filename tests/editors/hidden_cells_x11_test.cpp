// Hidden cells of the channel grid keep their texts unreadable, also when a
// click leaves the current cell on one of them.
#include "channel_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace vandrel;
using namespace vandrel::test;

namespace {

void clickCell(QTableWidget* grid, int r, int c)
{
    const QPoint centre = grid->visualItemRect(grid->item(r, c)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
}

// The cell as the grid draws it.
QImage drawn(QTableWidget* grid, int r, int c)
{
    return grid->viewport()->grab(grid->visualItemRect(grid->item(r, c))).toImage();
}

// Whether the cell looks the same with its text as without it.
bool textUnseen(ChannelView& v, int r, int c)
{
    QTableWidget* grid = v.editor->gridChannel;
    const QString text = v.cell(r, c);
    EXPECT_FALSE(text.isEmpty());
    const QImage withText = drawn(grid, r, c);
    v.editor->setCellText(r, c, QString());
    const QImage without = drawn(grid, r, c);
    v.editor->setCellText(r, c, text);
    return withText == without;
}

} // namespace

TEST(ChannelGridHiddenCells, TextsStayUnreadableOnTheCurrentCell)
{
    struct Case {
        const char* what;
        int row, col;   // the click
        bool noTx;      // tick "No Tx" of the row first
    };
    const Case cases[] = {
        {"a \"No CH\" row", 2, 5, false},
        {"a transmit cell of a \"No Tx\" row", 1, 9, true},
    };
    for (const Case& k : cases) {
        ChannelView v;
        v.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(v.window.get()));
        QTableWidget* grid = v.editor->gridChannel;
        if (k.noTx)
            QTest::mouseClick(v.editor->chkTx[k.row - 1], Qt::LeftButton);
        ASSERT_EQ(v.colour(k.row, 11), grid->palette().color(QPalette::Base)) << k.what;

        clickCell(grid, k.row, k.col);
        ASSERT_EQ(grid->currentRow(), k.row);
        ASSERT_EQ(grid->currentColumn(), 11) << k.what;
        ASSERT_EQ(QApplication::focusWidget(), grid);
        EXPECT_TRUE(textUnseen(v, k.row, 11)) << k.what << ", current cell of the focused grid";
        EXPECT_TRUE(textUnseen(v, k.row, 10)) << k.what << ", beside the current cell";

        v.editor->chkCH[15]->setFocus(); // the focus elsewhere in the window
        EXPECT_TRUE(textUnseen(v, k.row, 11)) << k.what << ", current cell of a grid without the focus";
    }
}
