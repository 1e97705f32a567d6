/*
 * Drives ChannelEditor through its grid, boxes, keys and dialogs, and checks what lands in the
 * cells, the image and the fake host. A test builds its own ChannelView, which starts from the
 * factory records with the modified count at 0. It then sets cell texts or image bytes, acts by a
 * click, a key, a box or a direct call, and reads back texts, colours and counters. Grid rows and
 * columns count from the header row and label column at 0, so channel record c and box c belong to
 * row c + 1. A hidden row keeps its texts and is recognised by a text colour equal to the grid's
 * background.
 */
#include "channel_test_support.h"

#include "editors/channel_cell_delegate.h"
#include "editors/group_call_dialog.h"
#include "editors/sel_call_dialog.h"
#include "image/channel_record.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace vandrel;
using namespace vandrel::test;

namespace {

// Text colours by column group: green for the receive side, teal for the transmit side, navy for
// the columns from 12 on.
const QColor kGreen(0, 128, 0);
const QColor kTeal(0, 128, 128);
const QColor kNavy(0, 0, 128);

} // namespace

TEST(ChannelGridLayout, ColumnsHeadersAndSizes)
{
    ChannelView v;
    ChannelEditor& e = *v.editor;
    // This is 100 twips more than the cells' sum of 10686. The frame adds 880 to the same sum:
    // 11566 twips at 15 to the pixel round to 771 pixels, so the editor has narrowed the 777
    // pixels that ChannelView set.
    EXPECT_EQ(e.gridWidthTwips(), 10786);
    EXPECT_EQ(e.columnWidthTwips(5), 732);
    EXPECT_EQ(e.columnWidthTwips(11), 654);
    EXPECT_EQ(e.columnWidthTwips(0), 616);
    EXPECT_EQ(e.rowHeightTwips(0), 510);
    EXPECT_EQ(e.rowHeightTwips(1), 280);
    // One header row, sixteen channel rows and 100 twips over: 510 + 4480 + 100 = 5090.
    EXPECT_EQ(e.gridHeightTwips(), 510 + 16 * 280 + 100);
    const char* headers[] = {"CH No.",      "Rx Freq  (MHz)", "Step (kHz)",  "Rx CTC/DCS", "Rx  SelCall",
                             "Combo_ Signaling", "Tail Cut",  "Tx Freq  (MHz)", "Step (kHz)", "Tx CTC/DCS",
                             "Tx  SelCall", "High Tx Power",  "PTT ID Enable", "Band With",  "Group Call"};
    // The stored headers keep their double spaces. Breaking them into lines is left to the
    // delegate, so the cell text must match the table exactly.
    for (int c = 0; c < 15; ++c)
        EXPECT_EQ(v.cell(0, c), QString::fromLatin1(headers[c]));
    EXPECT_EQ(v.cell(1, 0), QStringLiteral(" CH1"));
    EXPECT_EQ(v.cell(16, 0), QStringLiteral(" CH16"));
    // The frame fits the grid: its width is the cells' sum + 880 twips.
    EXPECT_EQ(v.fraChannel->width(), qRound((10686 + 880) / 15.0));
    // A cell index is row * 15 + column: 2 * 15 + 3 = 33, and 16 * 15 + 14 = 254 for the last
    // cell.
    EXPECT_EQ(e.getChGridIndex(2, 3), 33);
    EXPECT_EQ(e.GetChCellIndex(16, 14), 254);
    // Each box stands beside its row.
    const int rowTop = e.gridChannel->mapTo(v.fraChannel, QPoint(0, 0)).y() + e.gridChannel->frameWidth() +
                       e.gridChannel->rowViewportPosition(5);
    // Box 4 goes with row 5. rowViewportPosition counts from the viewport, so rowTop has to add
    // the grid's frame width and its offset in the channel frame.
    EXPECT_EQ(e.chkCH[4]->y(), rowTop);
    EXPECT_EQ(e.chkTx[4]->y(), rowTop);
}

TEST(ChannelGridLayout, TextsFitTheirCellsWhole)
{
    ChannelView v;
    ChannelEditor& e = *v.editor;
    // The measurements below call this delegate's own line breaking, so they mean something only
    // if the grid really draws with it.
    ASSERT_NE(dynamic_cast<ChannelCellDelegate*>(e.gridChannel->itemDelegate()), nullptr);
    const QFont font = e.gridChannel->font();
    // 8.25 points * 96 / 72 = 11 pixels. With another font size the width checks would say nothing
    // about the real window, so the test stops here.
    ASSERT_EQ(QFontInfo(font).pixelSize(), 11); // Arial 8.25 pt at 96 dpi
    const QFontMetricsF metrics(font);
    // The headers and the widest texts each column can hold.
    const std::vector<std::pair<int, std::vector<const char*>>> texts = {
        {1, {"440.00000", "000.00000", "469.99750"}}, {2, {"6.25"}}, {3, {"CTC250.3", "-DCS754"}},
        {4, {"5T 12345", "TTS 8"}}, {5, {"AND"}}, {6, {"OFF"}}, {7, {"440.00000"}}, {8, {"6.25"}},
        {9, {"CTC250.3", "-DCS754"}}, {10, {"5T 12345"}}, {11, {"Prohibit", "Permit"}}, {12, {"OFF"}},
        {13, {"12.5"}}, {14, {"Tone A", "Tone B", "5T 4"}}, {0, {" CH16"}},
    };
    // Breaks the text as the delegate does for this cell's size, then checks the height of all
    // lines together and the width of each one. The lines are returned so that callers can check
    // where the breaks fall.
    auto fits = [&](int row, int col, const QString& text) {
        const QRect cell = e.gridChannel->visualItemRect(e.cell(row, col));
        const QStringList lines = ChannelCellDelegate::cellLines(text, font, cell.size());
        EXPECT_LE(lines.size() * metrics.height(), cell.height()) << text.toStdString() << " " << lines.join('|').toStdString();
        for (const QString& line : lines) // a glyph's side bearing may touch the grid line
            EXPECT_LE(metrics.horizontalAdvance(line), cell.width() + 2) << line.toStdString();
        return lines;
    };
    for (int c = 0; c < 15; ++c)
        fits(0, c, v.cell(0, c));
    // Data rows are 280 twips high, under 19 pixels, which leaves room for one line of text. A
    // sample that wrapped would not fit, hence the count of 1.
    for (const auto& [col, list] : texts)
        for (const char* t : list)
            EXPECT_EQ(fits(1, col, QString::fromLatin1(t)).size(), 1);
    // Header rows have 34 pixels and may take two lines. The break swallows the blanks around it,
    // including the double space stored in the Rx frequency header.
    EXPECT_EQ(fits(0, 11, v.cell(0, 11)), (QStringList{"High Tx", "Power"}));
    EXPECT_EQ(fits(0, 12, v.cell(0, 12)), (QStringList{"PTT ID", "Enable"}));
    EXPECT_EQ(fits(0, 1, v.cell(0, 1)), (QStringList{"Rx Freq", "(MHz)"}));
}

TEST(ChannelGridFill, FactoryRowsBoxesAndLooks)
{
    ChannelView v;
    // Entry 0 is a filler, so that an index here is also a grid column.
    const char* expected[15] = {"",     "440.00000", "6.25",   "OFF", "OFF", "OR",  "OFF", "440.00000",
                                "6.25", "OFF",       "OFF",    "Permit", "OFF", "25", "OFF"};
    // The fill writes the texts of unused channels too; they are hidden by colour alone.
    for (int r = 1; r <= 16; ++r)
        for (int c = 1; c < 15; ++c)
            EXPECT_EQ(v.cell(r, c), QString::fromLatin1(expected[c])) << r << "/" << c;
    // The box means "no channel": it is unchecked for channel 1, the one record in use, and
    // checked for channel 2.
    EXPECT_EQ(v.editor->chkCH[0]->checkState(), Qt::Unchecked);
    EXPECT_EQ(v.editor->chkCH[1]->checkState(), Qt::Checked);
    // A channel that is not in use has its transmit box locked.
    EXPECT_FALSE(v.editor->chkTx[1]->isEnabled());
    EXPECT_EQ(v.editor->chkTx[5]->checkState(), Qt::Unchecked);
    EXPECT_EQ(v.colour(1, 1), kGreen);
    EXPECT_EQ(v.colour(1, 7), kTeal);
    EXPECT_EQ(v.colour(1, 13), kNavy);
    EXPECT_NE(v.colour(1, 6), kGreen); // Tail Cut "OFF" greyed
    // Text in the background colour cannot be seen, which is how a row is hidden without losing
    // its contents.
    const QColor hidden = v.editor->gridChannel->palette().color(QPalette::Base);
    EXPECT_EQ(v.colour(2, 1), hidden);
    EXPECT_EQ(v.colour(2, 14), hidden);
    // The fill leaves the last cell current, not the first.
    EXPECT_EQ(v.editor->gridChannel->currentRow(), 16);
    EXPECT_EQ(v.editor->gridChannel->currentColumn(), 14);
}

// The fill works down the rows and gives up at the first value it cannot show, returning false.
// Rows before that point have their new texts, later ones keep the old.
TEST(ChannelGridFill, StopsAtABadCtcssNumber)
{
    ChannelView v;
    // Record 2 is row 3. Number 40 is refused here, while 39 passes in the round trip test below.
    v.host.m_image.m_ChannelTable(2, 0) = 0xB1; // CTCSS on, number 40
    v.host.m_image.m_ChannelTable(2, 4) = 40;
    v.host.m_image.m_ChannelTable(1, 12) = 0x00; // row 2 changes before the failure
    v.host.m_image.m_ChannelTable(5, 12) = 0x00; // row 6 would, after it
    EXPECT_FALSE(v.editor->FillChannelGrid());
    EXPECT_EQ(v.cell(2, 5), QStringLiteral("AND"));
    EXPECT_EQ(v.cell(3, 3), QStringLiteral("OFF"));  // the failing cell keeps its text
    EXPECT_EQ(v.cell(3, 1), QStringLiteral("440.00000"));
    // Row 6 still shows its old text although its byte was changed, so the fill stopped and did
    // not just skip the bad row.
    EXPECT_EQ(v.cell(6, 5), QStringLiteral("OR"));
}

// Fills the grid from hand-made records and encodes it again. The records must come back unchanged
// with a point and with a comma as decimal separator.
TEST(ChannelGridFill, FillThenEncodeReproducesRecords)
{
    for (char16_t sep : {u'.', u','}) {
        ChannelView v(sep);
        CodeplanImage& image = v.host.m_image;
        image.m_GlobalSettings[2] = 0x00; // 5-tone
        // The host's select call position has to agree with the system set in the image, since the
        // two are separate values in this fake.
        v.host.selCallPosition = 1;
        // Returns a reference into the host's image, so the assignments below change what the fill
        // reads. Channels count from 0.
        auto R = [&](std::size_t c, std::size_t b) -> Byte& { return image.m_ChannelTable(c, b); };
        R(0, 0) = 0xB4; R(0, 1) = 0x80; R(0, 2) = 0xAF; R(0, 3) = 0x02; R(0, 4) = 39; // 2.5 kHz, CTCSS, select call
        R(0, 6) = 0xD5; R(0, 10) = 0x54; R(0, 11) = 0x07; R(0, 12) = 0x5F;
        R(3, 0) = 0x91; R(3, 4) = 0x23; R(3, 6) = 0x01; R(3, 12) = 0x30;
        // The receive code is packed from its end: 0x45, 0x23 and the low nibble of 0x01 show as
        // 12345.
        image.m_FiveToneCodes(0, 0) = 0x45; image.m_FiveToneCodes(0, 1) = 0x23; image.m_FiveToneCodes(0, 2) = 0x01;
        image.m_FiveToneCodes(0, 3) = 0x98; image.m_FiveToneCodes(0, 4) = 0x76; image.m_FiveToneCodes(0, 5) = 0x25;
        // After a fill that stopped midway, grid and image would no longer match and the
        // comparison below would be meaningless.
        ASSERT_TRUE(v.editor->FillChannelGrid());
        EXPECT_EQ(v.cell(1, 4), QStringLiteral("5T 12345"));
        EXPECT_EQ(v.cell(1, 14), QStringLiteral("5T 2"));
        EXPECT_EQ(v.cell(1, 2), sep == u'.' ? QStringLiteral("2.5") : QStringLiteral("2,5"));
        // Copied before the encode, so a byte it changes beyond the two set below fails the test.
        // In the first of them 0x01 becomes 0x21: the 2 shown as "5T 2" goes in the high nibble,
        // the code digit 1 stays in the low one.
        CodeplanImage expected = image;
        expected.m_FiveToneCodes(0, 2) = 0x21; // the group number joins the receive code's nibble
        expected.m_GlobalSettings[12] = 2;
        v.editor->EncodeChannelTable();
        EXPECT_EQ(image.m_ChannelTable, expected.m_ChannelTable);
        EXPECT_EQ(image.m_FiveToneCodes, expected.m_FiveToneCodes);
        EXPECT_EQ(image.m_GlobalSettings, expected.m_GlobalSettings);
        EXPECT_EQ(v.editor->gridChannel->currentRow(), 16);
        EXPECT_EQ(v.editor->gridChannel->currentColumn(), 14);
    }
}

// A click on a cell with two values swaps them, and a second click brings the first one back.
TEST(ChannelGridClicks, TwoValuedCellsFlip)
{
    struct Case { int col; const char* start; const char* once; const char* twice; };
    // The last row shows how unknown text is treated in column 13: "garbage" turns into "25", just
    // as "12.5" does.
    const Case cases[] = {
        {5, "AND", "OR", "AND"},
        {11, "Permit", "Prohibit", "Permit"},
        {12, "OFF", "ON", "OFF"},
        {13, "12.5", "25", "12.5"},
        {13, "garbage", "25", "12.5"},
    };
    for (const Case& k : cases) {
        ChannelView v;
        v.editor->setCellText(1, k.col, QString::fromLatin1(k.start));
        v.click(1, k.col);
        EXPECT_EQ(v.cell(1, k.col), QString::fromLatin1(k.once)) << k.col;
        v.click(1, k.col);
        EXPECT_EQ(v.cell(1, k.col), QString::fromLatin1(k.twice)) << k.col;
        // Two clicks give a count of 2, so setting the cell text directly did not mark anything.
        EXPECT_EQ(v.host.modified, 2);
    }
}

// Tail cut can be switched only while the receive tone in column 3 of the same row is something
// other than "OFF".
TEST(ChannelGridClicks, TailCutFollowsTheReceiveTone)
{
    ChannelView v;
    v.editor->setCellText(1, 6, QStringLiteral("OFF"));
    // The fill has already greyed this cell. Painting it green first proves that the click greys
    // it again.
    v.editor->cell(1, 6)->setForeground(kGreen);
    v.click(1, 6); // receive tone "OFF": stays "OFF", greyed
    EXPECT_EQ(v.cell(1, 6), QStringLiteral("OFF"));
    EXPECT_NE(v.colour(1, 6), kGreen);
    v.editor->setCellText(1, 3, QStringLiteral("CTC67.0"));
    v.click(1, 6);
    EXPECT_EQ(v.cell(1, 6), QStringLiteral("ON"));
    v.click(1, 6);
    EXPECT_EQ(v.cell(1, 6), QStringLiteral("OFF"));
}

// Changing the step also moves the frequency to a multiple of the new step inside the band 440 to
// 470. The highest value allowed is one step below the upper limit: 470 - 0.0025 = 469.9975, or
// 470 - 0.00625 = 469.99375. 400 is raised to 440. Text that is no number stays as it is, but the
// step still changes.
TEST(ChannelGridClicks, StepToggleReroundsTheFrequency)
{
    struct Case { const char* step; const char* freq; const char* newStep; const char* newFreq; int editStep; };
    // In the first case 440002.5 kHz / 6.25 gives 70400.4, which rounds to 70400 steps, that is
    // 440.00000 MHz. The last field is the step index left in the editor: 0 for 2.5 kHz and 1 for
    // 6.25.
    const Case cases[] = {
        {"2.5", "440.00250", "6.25", "440.00000", 1},   // 70400.4 steps
        {"6.25", "440.00000", "2.5", "440.00000", 0},
        {"6.25", "470.00000", "2.5", "469.99750", 0},
        {"2.5", "470.00000", "6.25", "469.99375", 1},
        {"2.5", "400.00000", "6.25", "440.00000", 1},
        {"2.5", "junk", "6.25", "junk", 1},
    };
    // Columns 2 and 8 are the two step columns; the frequency each one governs stands directly to
    // its left.
    for (int col : {2, 8})
        for (const Case& k : cases) {
            ChannelView v;
            v.editor->setCellText(1, col, QString::fromLatin1(k.step));
            v.editor->setCellText(1, col - 1, QString::fromLatin1(k.freq));
            v.click(1, col);
            EXPECT_EQ(v.cell(1, col), QString::fromLatin1(k.newStep)) << k.freq;
            EXPECT_EQ(v.cell(1, col - 1), QString::fromLatin1(k.newFreq)) << k.freq;
            EXPECT_EQ(v.editor->m_EditStep, k.editStep);
        }
}

TEST(ChannelGridClicks, HiddenRowsAndTransmitColumns)
{
    ChannelView v;
    // Channel 2 is not in use: nothing changes, but the click counts.
    v.click(2, 5);
    EXPECT_EQ(v.cell(2, 5), QStringLiteral("OR"));
    EXPECT_EQ(v.host.modified, 1);
    // The frequency editor must not open over a hidden row, even on its frequency column.
    EXPECT_FALSE(v.editor->txtChFreq->isVisible());
    v.click(2, 1);
    EXPECT_FALSE(v.editor->txtChFreq->isVisible());

    // Channel 1 may not transmit: its transmit columns are inert, column 12 is not.
    v.editor->chkTx[0]->setCheckState(Qt::Checked);
    const QColor hidden = v.editor->gridChannel->palette().color(QPalette::Base);
    EXPECT_EQ(v.colour(1, 9), hidden);
    // Checking the box has itself marked the image modified, so the count starts again for the
    // three clicks below.
    v.host.modified = 0;
    v.click(1, 9);
    EXPECT_EQ(v.cell(1, 9), QStringLiteral("OFF"));
    EXPECT_FALSE(v.editor->cboCTCDCS->isVisible());
    v.click(1, 11);
    EXPECT_EQ(v.cell(1, 11), QStringLiteral("Permit"));
    v.click(1, 12);
    EXPECT_EQ(v.cell(1, 12), QStringLiteral("ON"));
    // The clicks on columns 9, 11 and 12 each count, though the first two changed nothing.
    EXPECT_EQ(v.host.modified, 3);
}

// The "no channel" box hides and shows a row, while the transmit box hides only its transmit
// columns. The two states are independent: hiding the row locks the transmit box but keeps its
// check, which applies again when the row returns.
TEST(ChannelGridBoxes, NoChannelHidesTheRowAndLocksNoTx)
{
    ChannelView v;
    ChannelEditor& e = *v.editor;
    e.chkCH[4]->setCheckState(Qt::Unchecked);
    EXPECT_EQ(v.colour(5, 1), kGreen);
    EXPECT_EQ(v.colour(5, 9), kTeal);
    EXPECT_EQ(v.colour(5, 14), kNavy);
    EXPECT_TRUE(e.chkTx[4]->isEnabled());
    // Checked before the row is hidden, to see below that the state survives.
    e.chkTx[4]->setCheckState(Qt::Checked);
    e.chkCH[4]->setCheckState(Qt::Checked);
    const QColor hidden = e.gridChannel->palette().color(QPalette::Base);
    for (int c = 1; c < 15; ++c)
        EXPECT_EQ(v.colour(5, c), hidden) << c;
    EXPECT_FALSE(e.chkTx[4]->isEnabled());
    e.chkCH[4]->setCheckState(Qt::Unchecked);
    EXPECT_EQ(v.colour(5, 2), kGreen);
    EXPECT_EQ(v.colour(5, 8), hidden); // still "No Tx"
    EXPECT_EQ(v.colour(5, 12), kNavy);
    // Four box changes were made, two of them by unchecking, and each one counts even though it
    // came from code.
    EXPECT_EQ(v.host.modified, 4);
}

// The reset compares the stored mode with the host's current position and does nothing when they
// are equal.
TEST(ChannelGridSelCall, ResetOnlyWhenTheSystemChanges)
{
    ChannelView v;
    for (int r = 1; r <= 16; ++r)
        for (int c : {4, 10, 14})
            v.editor->setCellText(r, c, QStringLiteral("TTS 3"));
    v.editor->m_SelCallMode = 0;
    v.host.selCallPosition = 0;
    v.editor->ResetSelCallCells();
    EXPECT_EQ(v.cell(7, 10), QStringLiteral("TTS 3"));
    v.host.selCallPosition = 1;
    v.editor->ResetSelCallCells();
    // The reset covers the rows of unused channels as well.
    for (int r = 1; r <= 16; ++r)
        for (int c : {4, 10, 14})
            EXPECT_EQ(v.cell(r, c), QStringLiteral("OFF"));
    // Until the caller stores the new mode, a further call would still see a difference and reset
    // the cells again.
    EXPECT_EQ(v.editor->m_SelCallMode, 0); // left to the caller
}

TEST(ChannelGridKeys, EnterWrapsSpaceClicksOtherKeysClose)
{
    struct Case { int r, c, r2, c2; };
    // Enter goes one cell to the right. After column 14 it goes on in column 1 of the next row,
    // passing over the labels, and after row 16 in row 1, passing over the header.
    for (Case k : {Case{16, 14, 1, 1}, {3, 14, 4, 1}, {2, 5, 2, 6}, {1, 13, 1, 14}}) {
        ChannelView v;
        v.editor->gridChannel->setCurrentCell(k.r, k.c);
        QTest::keyClick(v.editor->gridChannel, Qt::Key_Return);
        EXPECT_EQ(v.editor->gridChannel->currentRow(), k.r2);
        EXPECT_EQ(v.editor->gridChannel->currentColumn(), k.c2);
        EXPECT_EQ(v.host.modified, 0);
    }
    ChannelView v;
    v.editor->gridChannel->setCurrentCell(1, 5);
    // Space acts on the current cell as a click does, here turning "OR" into "AND".
    QTest::keyClick(v.editor->gridChannel, Qt::Key_Space);
    EXPECT_EQ(v.cell(1, 5), QStringLiteral("AND"));
    // Built by hand so that the event carries character 127 as its text. Delete must not count as
    // typing even then.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
    QApplication::sendEvent(v.editor->gridChannel, &del); // types no character
    EXPECT_EQ(v.host.closeCalls, 0);
    QTest::keyClick(v.editor->gridChannel, Qt::Key_A);
    // A typed character closes the open cell editors through the host and leaves the cell text
    // alone.
    EXPECT_EQ(v.host.closeCalls, 1);
    EXPECT_EQ(v.cell(1, 5), QStringLiteral("AND"));
}

TEST(ChannelGridMouse, ReleasesOnTheFixedCellsDoNothing)
{
    ChannelView v;
    ChannelEditor& e = *v.editor;
    QTableWidget* g = e.gridChannel;
    // The release handler acts on the current cell, not on the one under the point, so a release
    // wrongly let through would show as a flip here.
    g->setCurrentCell(1, 5);
    // On the line below the header row, and in the label column.
    e.gridChannel_MouseUp(1, 0, 700, 510);
    // The label column is 616 twips wide, so x = 615 still lies in it.
    e.gridChannel_MouseUp(1, 0, 615, 700);
    e.gridChannel_MouseUp(2, 0, 700, 700); // not the left button
    EXPECT_EQ(v.cell(1, 5), QStringLiteral("OR"));
    EXPECT_EQ(v.host.modified, 0);
    // One pixel, 15 twips, below the header line the release counts. The point lies in column 1,
    // yet the current cell in column 5 flips.
    e.gridChannel_MouseUp(1, 0, 700, 525);
    EXPECT_EQ(v.cell(1, 5), QStringLiteral("AND"));

    // A real click: the grid makes the cell current, the release acts on it.
    const QRect rect = g->visualItemRect(e.cell(1, 5));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(v.cell(1, 5), QStringLiteral("OR"));
    const QRect header = g->visualItemRect(e.cell(0, 5));
    // A click on the last pixel row of the header neither flips the current cell nor makes the
    // header current.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(header.center().x(), header.bottom()));
    EXPECT_EQ(v.cell(1, 5), QStringLiteral("OR"));
    EXPECT_EQ(g->currentRow(), 1);
}

TEST(ChannelGridDialogs, SelectCallDialogWritesTheCellOnOk)
{
    ChannelView v;
    v.editor->setCellText(1, 4, QStringLiteral("TTS 8"));
    QString seenOption;
    // The runner takes the place of the modal loop: it gets the dialog already filled from the
    // cell, works its controls and returns the result the editor acts on.
    v.editor->setDialogRunner([&](QDialog& d) {
        // The cast is to a reference, so a dialog of another type throws and fails the test.
        auto& dialog = dynamic_cast<SelCallDialog&>(d);
        EXPECT_TRUE(dialog.optSig[1]->isChecked());
        EXPECT_EQ(dialog.cboTwoSig->currentText(), QStringLiteral("8"));
        // isHidden tells whether the control itself was hidden. isVisible would be false for any
        // child of a dialog that has not been shown.
        EXPECT_TRUE(dialog.optSig[2]->isHidden());   // TTS system: no 5-tone option
        EXPECT_TRUE(dialog.txtFiveSig->isHidden());
        // The dialog takes the colour of the column it was opened from: green for receive here,
        // teal for transmit further down.
        EXPECT_EQ(dialog.optSig[1]->palette().color(QPalette::WindowText), kGreen);
        // The list counts from 1, so index 1 is the "2" written to the cell.
        dialog.cboTwoSig->setCurrentIndex(1);
        dialog.cmdOK_Click();
        return dialog.result();
    });
    v.click(1, 4);
    EXPECT_EQ(v.cell(1, 4), QStringLiteral("TTS 2"));
    EXPECT_EQ(v.host.modified, 1);

    // 5-tone system, transmit column, cancelled: the cell stays, the click still counts.
    v.host.selCallPosition = 1;
    v.editor->setDialogRunner([&](QDialog& d) {
        auto& dialog = dynamic_cast<SelCallDialog&>(d);
        EXPECT_TRUE(dialog.optSig[1]->isHidden());
        EXPECT_TRUE(dialog.cboTwoSig->isHidden());
        EXPECT_EQ(dialog.txtFiveSig->palette().color(QPalette::Text), kTeal);
        dialog.cmdCancel_Click();
        return dialog.result();
    });
    v.click(1, 10);
    EXPECT_EQ(v.cell(1, 10), QStringLiteral("OFF"));
    EXPECT_EQ(v.host.modified, 2);
}

TEST(ChannelGridDialogs, GroupCallDialogFollowsTheSystem)
{
    // Position 0 uses option 1 and the first list, position 1 uses option 2 and the second list.
    // Index 2 of the first list gives "Tone B", and index 3 of the second gives "5T 3".
    for (int position : {0, 1}) {
        ChannelView v;
        v.host.selCallPosition = position;
        v.editor->setDialogRunner([&](QDialog& d) {
            auto& dialog = dynamic_cast<GroupCallDialog&>(d);
            EXPECT_EQ(dialog.optSig[1]->isChecked(), position == 0);
            EXPECT_EQ(dialog.optSig[2]->isChecked(), position == 1);
            EXPECT_EQ(dialog.cboTwoSig[0]->isEnabled(), position == 0);
            EXPECT_EQ(dialog.cboTwoSig[1]->isEnabled(), position == 1);
            dialog.cboTwoSig[position]->setCurrentIndex(position == 0 ? 2 : 3);
            dialog.cmdOK_Click();
            return dialog.result();
        });
        v.click(1, 14);
        EXPECT_EQ(v.cell(1, 14), position == 0 ? QStringLiteral("Tone B") : QStringLiteral("5T 3"));
    }
}

TEST(ChannelBandBoxes, ChangesMarkModifiedAndBoundTheEntries)
{
    ChannelView v;
    ChannelEditor& e = *v.editor;
    EXPECT_EQ(e.txtFreqBandL->text(), QStringLiteral("440"));
    EXPECT_EQ(e.txtFreqBandU->text(), QStringLiteral("470"));
    EXPECT_FALSE(e.txtFreqBandL->isEnabled());
    EXPECT_FALSE(e.txtFreqBandU->isEnabled());
    // Setting the text a box already holds is no change, so nothing is marked.
    e.txtFreqBandL->setText(QStringLiteral("440"));
    EXPECT_EQ(v.host.modified, 0);
    e.txtFreqBandL->setText(QStringLiteral("400"));
    e.txtFreqBandU->setText(QStringLiteral("430"));
    EXPECT_EQ(v.host.modified, 2);
    e.m_EditStep = 0;
    // The band is now 400 to 430, and 440 falls to one step below its upper limit: 430 - 0.0025
    // for step index 0, 430 - 0.00625 for index 1.
    EXPECT_DOUBLE_EQ(e.ClampFreqToBand(440), 429.9975);
    e.m_EditStep = 1;
    EXPECT_DOUBLE_EQ(e.ClampFreqToBand(440), 429.99375);
}
