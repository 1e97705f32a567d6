// The embedded-information editor on a real X display: pastes from the
// clipboard and the selection, which start with no owner.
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
    // 100 + 19 = 119 stays whole, 100 + 20 = 120 keeps 19, while 100 + 21 = 121 and 119 + 5 = 124
    // keep nothing of the paste.
    const Case cases[] = {{100, 19, 19}, {100, 20, 19}, {100, 21, 0}, {119, 5, 0}};
    for (PastePath path : allPastePaths()) {
        for (const Case c : cases) {
            SCOPED_TRACE(testing::Message() << pastePathName(path) << ", " << c.before << " + " << c.pasted);
            // The recorder lives for the whole test, and the check below expects at most one
            // message per case.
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

TEST_F(EmbeddedEditorOnX, SizeTypedInTheRealFontDialogIsRoundedHalfToEven)
{
    struct Case { const char* typed; int points; };
    // Both halves go to the even neighbour: 10.5 becomes 10, where rounding up would give 11, and
    // 11.5 becomes 12. 13.4 is no tie and goes to the nearest, 13.
    for (const Case c : {Case{"10.5", 10}, Case{"11.5", 12}, Case{"13.4", 13}}) {
        SCOPED_TRACE(c.typed);
        QFont boxFont;
        edit([&](frmEmbed& e) {
            // Set before the click, since the font dialog opens and closes within it.
            whenFontDialogOpens([&](QWidget* d) { typeFontSizeAndOk(d, QString::fromLatin1(c.typed)); });
            QTest::mouseClick(e.cmdFont, Qt::LeftButton);
            boxFont = e.rtxtbEmbed->font();
            e.cmdOK->click();
        });
        EXPECT_EQ(gEmbedFontSize, c.points);
        EXPECT_EQ(boxFont.pointSize(), c.points);
        // pointSize() is an integer and would hide a fraction left in the font.
        EXPECT_EQ(boxFont.pointSizeF(), c.points);
    }
    EXPECT_TRUE(messages.shown().empty());
}

} // namespace
} // namespace vandrel::test
