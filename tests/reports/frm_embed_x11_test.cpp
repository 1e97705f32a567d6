// The embedded-information editor on a real X display: pastes from the
// clipboard and the selection, which start with no owner, drags, access keys
// and the real font dialog.
#include "reports/frm_embed.h"

#include "reports/embedded_report.h"
#include "support/qt/font_dialog_driver.h"
#include "support/qt/paste_paths.h"
#include "support/qt/scripted_messages.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace vandrel::test {
namespace {

// Compared word for word with what the editor shows, so it has to change together with the
// editor's text.
const QString kLimitMessage = QStringLiteral("It has been reached to the Top Size of the Input Text.");

// Each test fills the image, runs the editor through the real menu command and then compares both
// the text box and the bytes that OK stored in the image.
class EmbeddedEditorOnX : public testing::Test {
protected:
    ScriptedMessages messages;
    CodeplanImage image;

    // Other Qt platforms have no X selection, so the assertion stops a test before it can pass for
    // the wrong reason. The font defaults are reset because the chosen size lives in a global that
    // outlasts a test.
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        InitEmbedFontDefaults();
    }

    // The callback stands in for the user while the dialog is open. Key events go to the
    // application's focus widget, which is only set once the window is active, hence the wait
    // before driving.
    void edit(const std::function<void(frmEmbed&)>& drive)
    {
        mnuEmbed_Click(image, {}, [&](QDialog& d) {
            auto& editor = static_cast<frmEmbed&>(d);
            editor.show();
            editor.activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &editor; }));
            EXPECT_EQ(QApplication::focusWidget(), editor.rtxtbEmbed);
            drive(editor);
            return editor.result();
        });
    }

    static void caretToEnd(frmEmbed& e) { e.rtxtbEmbed->moveCursor(QTextCursor::End); }

    // The caret's centre is in viewport coordinates, so a drop made there lands where a keyboard
    // paste would insert.
    static void paste(frmEmbed& e, PastePath path, const QMimeData& dropped)
    {
        pasteBy(path, e.rtxtbEmbed, e.rtxtbEmbed->viewport(), e.rtxtbEmbed->cursorRect().center(), dropped);
    }
};

TEST_F(EmbeddedEditorOnX, PasteFromAnEmptyClipboardChangesNothingAndKeepsTheEdits)
{
    const QMimeData nothing;
    for (PastePath path : allPastePaths()) {
        SCOPED_TRACE(pastePathName(path));
        // Refilled for each path, because OK in the previous round stored "Radio one".
        image.m_EmbeddedInfo = embeddedInfoBytes(QStringLiteral("Radio"));
        QString afterPaste;
        edit([&](frmEmbed& e) {
            caretToEnd(e);
            QTest::keyClicks(QApplication::focusWidget(), " one");
            paste(e, path, nothing);
            // Read before OK, so the text in the box is checked apart from the bytes that are
            // stored.
            afterPaste = e.rtxtbEmbed->toPlainText();
            e.cmdOK->click();
        });
        EXPECT_EQ(afterPaste, "Radio one");
        EXPECT_EQ(image.m_EmbeddedInfo, embeddedInfoBytes(QStringLiteral("Radio one")));
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(EmbeddedEditorOnX, PastedTextKeepsTheLimit)
{
    // A paste ending on the 120th character loses that one, as typing does;
    // one ending beyond it is undone.
    struct Case { int before; int pasted; int kept; };
    const Case cases[] = {{100, 19, 19}, {100, 20, 19}, {100, 21, 0}, {119, 5, 0}, {100, 3'300'000, 0}};
    for (PastePath path : allPastePaths()) {
        for (const Case c : cases) {
            SCOPED_TRACE(testing::Message() << pastePathName(path) << ", " << c.before << " + " << c.pasted);
            messages.clear();
            const QString before(c.before, QLatin1Char('b'));
            const QString pasted(c.pasted, QLatin1Char('p'));
            QMimeData dropped;
            dropped.setText(pasted);
            QApplication::clipboard()->setText(pasted, QClipboard::Clipboard);
            QApplication::clipboard()->setText(pasted, QClipboard::Selection);
            image.m_EmbeddedInfo = embeddedInfoBytes(before);
            QString afterPaste;
            edit([&](frmEmbed& e) {
                caretToEnd(e);
                paste(e, path, dropped);
                afterPaste = e.rtxtbEmbed->toPlainText();
                e.cmdOK->click();
            });
            const QString expected = before + pasted.left(c.kept);
            EXPECT_EQ(afterPaste, expected);
            EXPECT_EQ(image.m_EmbeddedInfo, embeddedInfoBytes(expected));
            const bool warned = c.before + c.pasted > kEmbedTextLimit;
            EXPECT_EQ(messages.texts(), warned ? QStringList{kLimitMessage} : QStringList{});
        }
    }
}

std::vector<Byte> bytesOf(std::u16string_view text)
{
    return embeddedInfoBytes(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

QPoint caretPoint(QPlainTextEdit* box, int position)
{
    QTextCursor c(box->document());
    c.setPosition(position);
    return box->cursorRect(c).center();
}

void selectByKeys(QWidget* box, int from, int to)
{
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < from; ++i)
        QTest::keyClick(box, Qt::Key_Right);
    for (int i = from; i < to; ++i)
        QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
}

// Presses the mouse on the selection, drags it and lets go at box position to.
void dragSelectionTo(QPlainTextEdit* box, int to)
{
    QWidget* view = box->viewport();
    const int start = box->textCursor().selectionStart();
    const QPoint from = (caretPoint(box, start) + caretPoint(box, start + 1)) / 2;
    const QPoint target = caretPoint(box, to) + QPoint(1, 0);
    bool dropped = false;
    QTimer::singleShot(50, [&] {
        QTest::mouseMove(view, target);
        QTest::qWait(50);
        QTest::mouseMove(view, target);
        QTest::mouseRelease(view, Qt::LeftButton, {}, target);
        dropped = true;
    });
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, from + QPoint(QApplication::startDragDistance() + 4, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dropped; }));
}

// Characters the user did not type keep their code units when cut or copied
// and pasted, and when dragged inside the box.
TEST_F(EmbeddedEditorOnX, OwnTextKeepsItsCodeUnitsWhenMoved)
{
    const std::u16string full = u"AB\rCD\rEF" + std::u16string(110, u'x') + u"Z";
    using Move = std::function<void(QPlainTextEdit*)>;
    auto press = [](QWidget* w, QKeySequence::StandardKey k) { QTest::keySequence(w, k); };
    struct Case { const char* name; std::u16string before; Move move; std::u16string after; };
    const Case cases[] = {
        {"cut and pasted", u"ab\rcd\nef",
         [&](QPlainTextEdit* b) {
             selectByKeys(b, 1, 4);
             press(b, QKeySequence::Cut);
             QTest::keyClick(b, Qt::Key_End, Qt::ControlModifier);
             press(b, QKeySequence::Paste);
         },
         u"ad\nefb\rc"},
        {"copied and pasted with Shift+Insert", u"ab\rcd\nef",
         [&](QPlainTextEdit* b) {
             selectByKeys(b, 4, 6);
             press(b, QKeySequence::Copy);
             QTest::keyClick(b, Qt::Key_Home, Qt::ControlModifier);
             QTest::keyClick(b, Qt::Key_Insert, Qt::ShiftModifier);
         },
         u"d\nab\rcd\nef"},
        {"selected and pasted with the middle button", u"ab\rcd",
         [&](QPlainTextEdit* b) {
             selectByKeys(b, 1, 3);
             QTest::mouseClick(b->viewport(), Qt::MiddleButton, {}, caretPoint(b, 5));
         },
         u"ab\rcdb\r"},
        {"a selection dragged after a lone CR", full,
         [&](QPlainTextEdit* b) {
             selectByKeys(b, 0, 2);
             dragSelectionTo(b, 8);
         },
         u"\rCD\rEFAB" + std::u16string(110, u'x') + u"Z"},
        {"a lone LF dragged to the end", u"aL\nfb\rc",
         [&](QPlainTextEdit* b) {
             selectByKeys(b, 1, 4);
             dragSelectionTo(b, 7);
         },
         u"ab\rcL\nf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.m_EmbeddedInfo = bytesOf(c.before);
        edit([&](frmEmbed& e) {
            c.move(e.rtxtbEmbed);
            e.cmdOK->click();
        });
        EXPECT_EQ(image.m_EmbeddedInfo, bytesOf(c.after));
    }
    EXPECT_TRUE(messages.shown().empty());
}

// A letter with Alt is an access key or nothing; the dialog's own still work.
TEST_F(EmbeddedEditorOnX, AltWithALetterTypesNothing)
{
    for (Qt::Key close : {Qt::Key_O, Qt::Key_C}) {
        image.m_EmbeddedInfo = embeddedInfoBytes(QStringLiteral("Radio"));
        bool closed = false;
        bool cancelled = false;
        QString text;
        edit([&](frmEmbed& e) {
            caretToEnd(e);
            for (Qt::Key k : {Qt::Key_F, Qt::Key_X, Qt::Key_S})
                QTest::keyClick(QApplication::focusWidget(), k, Qt::AltModifier);
            text = e.rtxtbEmbed->toPlainText();
            QTest::keyClick(QApplication::focusWidget(), close, Qt::AltModifier);
            // An access key clicks its button after showing it pressed.
            closed = QTest::qWaitFor([&] { return !e.isVisible(); });
            cancelled = e.CancelPressed;
        });
        EXPECT_EQ(text, "Radio");
        EXPECT_TRUE(closed);
        EXPECT_EQ(cancelled, close == Qt::Key_C);
        EXPECT_EQ(image.m_EmbeddedInfo, embeddedInfoBytes(QStringLiteral("Radio")));
    }
}

TEST_F(EmbeddedEditorOnX, SizeTypedInTheRealFontDialogIsRoundedHalfToEven)
{
    // A family or style chosen after the size leaves the size as typed.
    struct Case { const char* typed; const char* family; const char* style; int points; bool bold; };
    const Case cases[] = {
        {"10.5", nullptr, nullptr, 10, false}, {"11.5", nullptr, nullptr, 12, false},
        {"13.4", nullptr, nullptr, 13, false}, {"10.5", "DejaVu Serif", nullptr, 10, false},
        {"10.5", nullptr, "Bold", 10, true},   {"12,25", "Liberation Mono", "Bold", 12, true},
        {"512.4", nullptr, nullptr, 512, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " " << (c.family ? c.family : "") << " "
                                        << (c.style ? c.style : ""));
        InitEmbedFontDefaults();
        QFont boxFont;
        edit([&](frmEmbed& e) {
            whenFontDialogOpens([&](QWidget* d) {
                typeFontSize(d, QString::fromLatin1(c.typed));
                if (c.family)
                    clickFontListItem(d, QStringLiteral("&Font"), QString::fromLatin1(c.family));
                if (c.style)
                    clickFontListItem(d, QStringLiteral("Font st&yle"), QString::fromLatin1(c.style));
                clickFontDialogOk(d);
            });
            QTest::mouseClick(e.cmdFont, Qt::LeftButton);
            boxFont = e.rtxtbEmbed->font();
            e.cmdOK->click();
        });
        EXPECT_EQ(gEmbedFontSize, c.points);
        EXPECT_EQ(boxFont.pointSizeF(), c.points);
        EXPECT_EQ(gEmbedFontBold, c.bold);
        EXPECT_EQ(boxFont.bold(), c.bold);
        if (c.family)
            EXPECT_EQ(gEmbedFontName, c.family);
    }
    EXPECT_TRUE(messages.shown().empty());
}

} // namespace
} // namespace vandrel::test
