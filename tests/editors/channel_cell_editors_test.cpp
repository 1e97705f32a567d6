/*
 * Drives the channel grid's two in-place editors, a frequency box and a tone list, with key,
 * focus, clipboard and mouse input and compares the resulting cell texts. A test opens an editor
 * by clicking a cell of row 1, changes its content and ends the edit; the way it ends (Return,
 * Escape, loss of focus, a call through the fake host) decides whether the cell is written.
 * Message boxes go to a scripted recorder, so a test can also check that a warning came up or
 * stayed away.
 */
#include "channel_test_support.h"

#include "editors/channel_cell_editors.h"
#include "platform/twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace vandrel;
using namespace vandrel::test;

namespace {

const QColor kGreen(0, 128, 0);

// Replaces the editor's text by typing, as the key filter sees it.
void type(QLineEdit* box, const QString& text)
{
    // The selection lets one Backspace empty the box, whatever it held. An empty text then sends
    // no further key, which is how the tests reach an empty editor.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// The focus leaving the editor for another control.
void leave(QWidget* editor)
{
    // The event goes straight to the editor, so its handler has run when sendEvent returns and no
    // window has to be active. The real keyboard focus does not move.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(editor, &out);
}

} // namespace

// Return rounds to the nearest channel step and keeps the entry between 440 MHz and one step below
// 470. 440.0123 lies 12.3 kHz above 440, which is 4.92 steps of 2.5, so 5 steps give 440.01250;
// with 6.25 it is 1.968 steps, and 2 steps give the same text. The upper end depends on the step:
// 470 - 0.0025 = 469.99750, but 470 - 0.00625 = 469.99375.
TEST(ChannelFrequencyEditor, EntriesRoundClampAndMoveToTheStepCell)
{
    struct Case { const char* step; const char* typed; const char* cell; };
    const Case cases[] = {
        {"2.5", "440.0123", "440.01250"},
        {"6.25", "440.0123", "440.01250"},
        {"2.5", "12", "440.00000"},
        {"2.5", "999", "469.99750"},
        {"6.25", "999", "469.99375"},
        {"2.5", "470", "469.99750"},
        {"6.25", "470", "469.99375"},
        {"2.5", "4a4b0.c5", "440.50000"},  // letters are dropped as typed
        {"2.5", "4400123456", "469.99750"}, // at most nine characters: 440012345
    };
    // Columns 1 and 7 are the receive and transmit frequencies; the step belonging to either is in
    // the next column.
    for (int col : {1, 7})
        for (const Case& k : cases) {
            ChannelView v;
            v.editor->setCellText(1, col + 1, QString::fromLatin1(k.step));
            v.openFreq(1, col);
            ASSERT_TRUE(v.editor->txtChFreq->isVisible());
            EXPECT_EQ(v.editor->txtChFreq->text(), QStringLiteral("440.00000"));
            type(v.editor->txtChFreq, QString::fromLatin1(k.typed));
            QTest::keyClick(v.editor->txtChFreq, Qt::Key_Return);
            EXPECT_EQ(v.cell(1, col), QString::fromLatin1(k.cell)) << k.typed;
            EXPECT_FALSE(v.editor->txtChFreq->isVisible());
            EXPECT_EQ(v.editor->gridChannel->currentColumn(), col + 1);
            EXPECT_TRUE(v.messages.shown().empty());
        }
}

TEST(ChannelFrequencyEditor, LeavingCommitsEscapeDoesNot)
{
    ChannelView v;
    v.editor->setCellText(1, 2, QStringLiteral("2.5"));
    v.openFreq(1, 1);
    type(v.editor->txtChFreq, QStringLiteral("450.0011"));
    leave(v.editor->txtChFreq);
    EXPECT_EQ(v.cell(1, 1), QStringLiteral("450.00000"));
    EXPECT_FALSE(v.editor->txtChFreq->isVisible());

    v.openFreq(1, 1);
    type(v.editor->txtChFreq, QStringLiteral("460"));
    QTest::keyClick(v.editor->txtChFreq, Qt::Key_Escape);
    EXPECT_FALSE(v.editor->txtChFreq->isVisible());
    // Hiding a focused widget makes it lose the focus, so a focus-out can still arrive after
    // Escape; it must not write the 460.
    leave(v.editor->txtChFreq);
    EXPECT_EQ(v.cell(1, 1), QStringLiteral("450.00000"));

    // File > Close hides it without committing.
    v.openFreq(1, 1);
    type(v.editor->txtChFreq, QStringLiteral("465"));
    v.editor->hideFrequencyEditor();
    EXPECT_FALSE(v.editor->txtChFreq->isVisible());
    // Neither a late focus-out nor a commit request from the host may bring the dropped 465 back:
    // a hidden editor has nothing to commit.
    leave(v.editor->txtChFreq);
    v.host.closeCellEditors();
    EXPECT_EQ(v.cell(1, 1), QStringLiteral("450.00000"));

    // CloseCellEditors commits an open editor.
    v.openFreq(1, 7);
    type(v.editor->txtChFreq, QStringLiteral("455"));
    v.host.closeCellEditors();
    EXPECT_EQ(v.cell(1, 7), QStringLiteral("455.00000"));
    EXPECT_FALSE(v.editor->txtChFreq->isVisible());
}

TEST(ChannelFrequencyEditor, EmptyEntry)
{
    ChannelView v;
    // The start value must differ from the factory text 440.00000, which equals the lower limit;
    // otherwise a kept cell could not be told from a written limit.
    v.editor->setCellText(1, 1, QStringLiteral("450.00000"));
    v.openFreq(1, 1);
    type(v.editor->txtChFreq, QString());
    leave(v.editor->txtChFreq); // clicking elsewhere: the cell keeps its text
    EXPECT_EQ(v.cell(1, 1), QStringLiteral("450.00000"));
    EXPECT_FALSE(v.editor->txtChFreq->isVisible());

    v.openFreq(1, 1);
    type(v.editor->txtChFreq, QString());
    QTest::keyClick(v.editor->txtChFreq, Qt::Key_Return); // Enter writes the lower limit
    EXPECT_EQ(v.cell(1, 1), QStringLiteral("440.00000"));
    EXPECT_TRUE(v.messages.shown().empty());
}

// An arrow key moves the editor's text by one channel step, and a move past either limit leaves it
// as it is. With 2.5, 440.00000 goes up to 440.00250, while 469.99750 would reach 470 and stays.
TEST(ChannelFrequencyEditor, UpAndDownStopAtTheLimits)
{
    struct Case { const char* step; const char* start; Qt::Key key; const char* text; };
    const Case cases[] = {
        {"2.5", "469.99750", Qt::Key_Up, "469.99750"},
        {"2.5", "440.00000", Qt::Key_Up, "440.00250"},
        {"2.5", "440.00000", Qt::Key_Down, "440.00000"},
        {"6.25", "440.00625", Qt::Key_Down, "440.00000"},
        {"6.25", "469.99375", Qt::Key_Up, "469.99375"},
        {"6.25", "450.00000", Qt::Key_Up, "450.00625"},
    };
    for (const Case& k : cases) {
        ChannelView v;
        v.editor->setCellText(1, 2, QString::fromLatin1(k.step));
        v.editor->setCellText(1, 1, QString::fromLatin1(k.start));
        v.openFreq(1, 1);
        QTest::keyClick(v.editor->txtChFreq, k.key);
        EXPECT_EQ(v.editor->txtChFreq->text(), QString::fromLatin1(k.text)) << k.start;
        EXPECT_EQ(v.cell(1, 1), QString::fromLatin1(k.start)); // only the editor changes
    }
}

TEST(ChannelFrequencyEditor, DeleteAndBackspaceEdit)
{
    ChannelView v;
    v.openFreq(1, 1);
    QLineEdit* box = v.editor->txtChFreq;
    // The cursor stands after the first 4, so Delete takes the second 4 and Backspace then the
    // first. The key filter must let both keys pass, although DEL arrives with a character that is
    // no digit.
    box->setCursorPosition(1);
    // The Delete key as a desktop sends it: with the DEL character as its text.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
    QApplication::sendEvent(box, &del);
    EXPECT_EQ(box->text(), QStringLiteral("40.00000"));
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("0.00000"));
}

TEST(ChannelFrequencyEditor, CommaLocaleAndTheKeypadDecimal)
{
    ChannelView v(u',');
    EXPECT_EQ(v.cell(1, 1), QStringLiteral("440,00000"));
    v.editor->setCellText(1, 2, QStringLiteral("2,5"));
    v.openFreq(1, 1);
    // This check has to come before the keypad press: once that has set gNumPadDecimal, a typed
    // point is taken as the separator.
    type(v.editor->txtChFreq, QStringLiteral("450.5"));
    EXPECT_EQ(v.editor->txtChFreq->text(), QStringLiteral("4505")); // "." dropped
    type(v.editor->txtChFreq, QStringLiteral("450,5"));
    EXPECT_EQ(v.editor->txtChFreq->text(), QStringLiteral("450,5"));
    type(v.editor->txtChFreq, QStringLiteral("45"));
    QTest::keyClick(v.editor->txtChFreq, Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(gNumPadDecimal, 1);
    // After the keypad key an ordinary point becomes a comma too, even in a newly typed entry. The
    // filter does not limit the number of separators, hence 45,1,2.
    QTest::keyClicks(v.editor->txtChFreq, QStringLiteral("1.2"));
    EXPECT_EQ(v.editor->txtChFreq->text(), QStringLiteral("45,1,2"));
    type(v.editor->txtChFreq, QStringLiteral("451.25"));
    EXPECT_EQ(v.editor->txtChFreq->text(), QStringLiteral("451,25"));
    QTest::keyClick(v.editor->txtChFreq, Qt::Key_Return);
    EXPECT_EQ(v.cell(1, 1), QStringLiteral("451,25000"));
    // The point locale lets the point through and drops the comma.
    ChannelView p;
    p.openFreq(1, 1);
    type(p.editor->txtChFreq, QStringLiteral("451,25"));
    EXPECT_EQ(p.editor->txtChFreq->text(), QStringLiteral("45125"));
}

TEST(ChannelFrequencyEditor, CopyAndPaste)
{
    ChannelView v;
    QApplication::clipboard()->setText(QStringLiteral("before"));
    EXPECT_FALSE(v.editor->mnuEditCopy_Click());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_FALSE(v.editor->mnuEditPaste_Click());

    v.openFreq(1, 1);
    EXPECT_TRUE(v.editor->mnuEditCopy_Click());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("440.00000"));

    struct Case { const char* pasted; const char* step; const char* cell; bool invalid; };
    // A pasted text is cut to nine characters and judged at the commit. 12345678901 becomes
    // 123456789, far above the band, and ends at the step's upper limit; abc is no number and
    // brings up the message.
    const Case cases[] = {
        {"12345678901", "2.5", "469.99750", false},
        {"12345678901", "6.25", "469.99375", false},
        {"abc", "2.5", "440.00000", true},
        {"99999999999999999999999", "2.5", "469.99750", false},
        {"99999999999999999999999", "6.25", "469.99375", false},
    };
    for (const Case& k : cases) {
        ChannelView w;
        w.editor->setCellText(1, 2, QString::fromLatin1(k.step));
        w.openFreq(1, 1);
        QApplication::clipboard()->setText(QString::fromLatin1(k.pasted));
        // Paste replaces the whole text and leaves the editor open; the cell is written by
        // closeCellEditors below.
        EXPECT_TRUE(w.editor->mnuEditPaste_Click());
        // No key filter; the editor holds the first 9 characters.
        EXPECT_EQ(w.editor->txtChFreq->text(), QString::fromLatin1(k.pasted).left(9));
        EXPECT_TRUE(w.editor->txtChFreq->isVisible());
        w.host.closeCellEditors();
        EXPECT_EQ(w.cell(1, 1), QString::fromLatin1(k.cell));
        ASSERT_EQ(w.messages.shown().size(), k.invalid ? 1u : 0u);
        if (k.invalid) {
            const Message& m = w.messages.shown()[0];
            EXPECT_EQ(m.text, QStringLiteral("Frequency Invalid!"));
            EXPECT_EQ(m.title, QStringLiteral("Error"));
            EXPECT_EQ(m.icon, MsgIcon::Exclamation);
            EXPECT_EQ(m.buttons, MsgButtons::Ok);
            EXPECT_FALSE(w.editor->txtChFreq->isVisible());
        }
    }
}

TEST(ChannelFrequencyEditor, ArrowOnTextThatIsNoNumber)
{
    ChannelView v;
    v.openFreq(1, 1);
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    v.editor->mnuEditPaste_Click();
    // There is no number to step from, so the arrow key reports the error, puts 440.00000 into the
    // box and closes it.
    QTest::keyClick(v.editor->txtChFreq, Qt::Key_Up);
    ASSERT_EQ(v.messages.texts(), QStringList{QStringLiteral("Frequency Invalid!")});
    EXPECT_EQ(v.editor->txtChFreq->text(), QStringLiteral("440.00000"));
    EXPECT_FALSE(v.editor->txtChFreq->isVisible());
}

// Committing a receive tone in column 3 also sets Tail Cut in column 6: ON in green for a tone,
// OFF for none.
TEST(ChannelToneEditor, CommitSetsTheTailCut)
{
    struct Case { int col; const char* chosen; const char* tailCut; bool green; };
    const Case cases[] = {
        {3, "DCS023", "ON", true},
        {3, "OFF", "OFF", false},
        {3, "CTC67.0", "ON", true},
        {9, "CTC100.0", "OFF", false}, // the transmit tone leaves Tail Cut alone
    };
    for (const Case& k : cases) {
        ChannelView v;
        v.click(1, k.col);
        ASSERT_TRUE(v.editor->cboCTCDCS->isVisible());
        EXPECT_EQ(v.editor->cboCTCDCS->currentText(), QStringLiteral("OFF"));
        v.editor->cboCTCDCS->setCurrentText(QString::fromLatin1(k.chosen));
        EXPECT_EQ(v.cell(1, k.col), QStringLiteral("OFF")); // choosing changes no cell yet
        QTest::keyClick(v.editor->cboCTCDCS, Qt::Key_Return);
        EXPECT_EQ(v.cell(1, k.col), QString::fromLatin1(k.chosen));
        EXPECT_EQ(v.cell(1, 6), QString::fromLatin1(k.tailCut)) << k.chosen;
        EXPECT_EQ(v.colour(1, 6) == kGreen, k.green) << k.chosen;
        EXPECT_FALSE(v.editor->cboCTCDCS->isVisible());
        // Unlike the frequency editor, the tone list leaves the current cell where it is.
        EXPECT_EQ(v.editor->gridChannel->currentColumn(), k.col);
    }
}

TEST(ChannelToneEditor, EscapeAndCodesOutsideTheList)
{
    ChannelView v;
    v.editor->setCellText(1, 3, QStringLiteral("CTC67.0"));
    v.click(1, 3);
    v.editor->cboCTCDCS->setCurrentIndex(5);
    QTest::keyClick(v.editor->cboCTCDCS, Qt::Key_Escape);
    EXPECT_FALSE(v.editor->cboCTCDCS->isVisible());
    EXPECT_EQ(v.cell(1, 3), QStringLiteral("CTC67.0"));

    // A code a radio can hold but the list cannot: the cell survives a commit.
    v.editor->setCellText(1, 3, QStringLiteral("DCS099"));
    v.click(1, 3);
    // With no matching item the index is -1, and the commit on leaving must then write nothing, or
    // the code from the radio would be lost.
    EXPECT_EQ(v.editor->cboCTCDCS->currentIndex(), -1);
    leave(v.editor->cboCTCDCS);
    EXPECT_EQ(v.cell(1, 3), QStringLiteral("DCS099"));
    EXPECT_FALSE(v.editor->cboCTCDCS->isVisible());

    // Opening the frequency editor hides the tone editor without committing.
    v.click(1, 9);
    v.editor->cboCTCDCS->setCurrentText(QStringLiteral("DCS754"));
    v.click(1, 1);
    EXPECT_FALSE(v.editor->cboCTCDCS->isVisible());
    EXPECT_EQ(v.cell(1, 9), QStringLiteral("OFF"));
    EXPECT_EQ(v.editor->cboCTCDCS->count(), 206);
}

// In an active window a mouse click takes the focus from the editor as it does for a user. The
// entry must reach the cell the editor was opened on, not the one just clicked.
TEST(ChannelFrequencyEditor, AClickOnAnotherCellCommitsIntoTheEditedCell)
{
    ChannelView v;
    v.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.window.get()));
    QTableWidget* g = v.editor->gridChannel;
    auto clickCell = [&](int r, int c) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(v.editor->cell(r, c)).center());
    };
    clickCell(1, 1);
    ASSERT_TRUE(v.editor->txtChFreq->hasFocus());
    type(v.editor->txtChFreq, QStringLiteral("451"));
    clickCell(1, 7); // the receive cell gets the entry, the editor moves to the transmit cell
    EXPECT_EQ(v.cell(1, 1), QStringLiteral("451.00000"));
    EXPECT_EQ(v.cell(1, 7), QStringLiteral("440.00000"));
    EXPECT_TRUE(v.editor->txtChFreq->isVisible());
    EXPECT_EQ(v.editor->txtChFreq->text(), QStringLiteral("440.00000"));
    type(v.editor->txtChFreq, QStringLiteral("452"));
    clickCell(1, 5); // a two-valued cell: the entry is committed, the cell flips
    EXPECT_EQ(v.cell(1, 7), QStringLiteral("452.00000"));
    EXPECT_EQ(v.cell(1, 5), QStringLiteral("AND"));
    EXPECT_FALSE(v.editor->txtChFreq->isVisible());

    clickCell(1, 3);
    ASSERT_TRUE(v.editor->cboCTCDCS->hasFocus());
    // ON in column 6 shows that losing the focus runs the same commit as Return, Tail Cut
    // included, before the list opens on column 9.
    v.editor->cboCTCDCS->setCurrentText(QStringLiteral("CTC71.9"));
    clickCell(1, 9);
    EXPECT_EQ(v.cell(1, 3), QStringLiteral("CTC71.9"));
    EXPECT_EQ(v.cell(1, 6), QStringLiteral("ON"));
    EXPECT_EQ(v.cell(1, 9), QStringLiteral("OFF"));
    EXPECT_TRUE(v.editor->cboCTCDCS->isVisible());
}

namespace {

// The leftmost and rightmost columns of the image holding ink of the text
// colour, among the columns left of x; {-1, -1} when none.
std::pair<int, int> inkColumns(const QImage& image, const QColor& colour, int x)
{
    auto near = [&](QRgb p) { return inkOf(p, colour); };
    std::pair<int, int> span{-1, -1};
    // The cap at the image width keeps pixel() inside the image; an x of 0 or less scans nothing
    // and gives {-1, -1}.
    for (int c = 0; c < std::min(x, image.width()); ++c)
        for (int r = 0; r < image.height(); ++r)
            if (near(image.pixel(c, r))) {
                // The first hit fixes the left end and later hits move the right end, so gaps
                // between letters do not matter: ink in columns 4, 5 and 9 gives {4, 9}.
                if (span.first < 0)
                    span.first = c;
                span.second = c;
                break;
            }
    return span;
}

} // namespace

// Checks the fit twice, by font metrics for all items and then on drawn pixels, since text that
// fits by its measure can still be clipped when painted.
TEST(ChannelToneEditor, EveryItemReadsWholeAtTheColumnWidth)
{
    ChannelView v;
    v.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.window.get()));
    QTableWidget* g = v.editor->gridChannel;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(v.editor->cell(1, 3)).center());
    auto* list = qobject_cast<InPlaceToneList*>(v.editor->cboCTCDCS);
    ASSERT_TRUE(list && list->isVisible());
    EXPECT_EQ(list->width(), twipsToPixelsX(*list, 939 + 10));

    const QRect text = list->textRect();
    EXPECT_TRUE(list->rect().contains(text));
    EXPECT_LE(text.right(), list->arrowRect().left());
    const QFontMetrics metrics(list->font());
    for (int i = 0; i < list->count(); ++i)
        EXPECT_LE(metrics.horizontalAdvance(list->itemText(i)), text.width()) << list->itemText(i).toStdString();

    // The widest tones, as drawn: their ink spans their whole width, left of
    // where the empty box has ink of its own (the arrow).
    list->setCurrentIndex(-1);
    const int arrowInk = inkColumns(list->grab().toImage(), kGreen, list->width()).first;
    // arrowInk bounds the search for text, so it must be a usable column: -1 means no arrow was
    // found, and 0 would leave nothing to scan.
    ASSERT_GT(arrowInk, 0);
    for (const char* tone : {"CTC100.0", "CTC103.5", "CTC250.3", "-DCS754"}) {
        list->setCurrentText(QString::fromLatin1(tone));
        const auto [left, right] = inkColumns(list->grab().toImage(), kGreen, arrowInk);
        // The ink spans right - left + 1 columns; the other 2 allow for blank columns at the ends.
        // A tone 50 pixels wide must therefore span at least 48. Without ink the sum is 3 and the
        // check fails.
        EXPECT_GE(right - left + 3, metrics.horizontalAdvance(QString::fromLatin1(tone))) << tone;
    }
}
