// The embedded-information editor on a real X display: pastes from the
// clipboard and the selection, which start with no owner.
#include "reports/frm_embed.h"

#include "reports/embedded_report.h"
#include "support/qt/scripted_messages.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vandrel::test {
namespace {

const QString kLimitMessage = QStringLiteral("It has been reached to the Top Size of the Input Text.");

enum class Path { CtrlV, ShiftInsert, MiddleClick, ContextMenu, Drop };

const char* name(Path p)
{
    switch (p) {
    case Path::CtrlV: return "Ctrl+V";
    case Path::ShiftInsert: return "Shift+Insert";
    case Path::MiddleClick: return "middle click";
    case Path::ContextMenu: return "context menu Paste";
    case Path::Drop: return "drop";
    }
    return "";
}

class EmbeddedEditorOnX : public testing::Test {
protected:
    ScriptedMessages messages;
    CodeplanImage image;

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        InitEmbedFontDefaults();
    }

    void edit(const std::function<void(frmEmbed&)>& drive)
    {
        mnuEmbed_Click(image, {}, [&](QDialog& d) {
            auto& editor = static_cast<frmEmbed&>(d);
            editor.show();
            editor.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
            EXPECT_EQ(QApplication::focusWidget(), editor.rtxtbEmbed);
            drive(editor);
            return editor.result();
        });
    }

    static void caretToEnd(frmEmbed& e) { e.rtxtbEmbed->moveCursor(QTextCursor::End); }

    // Pastes by path what the clipboard (or for a middle click the
    // selection) holds; a drop brings dropped.
    static void paste(frmEmbed& e, Path path, const QMimeData& dropped)
    {
        QWidget* viewport = e.rtxtbEmbed->viewport();
        const QPoint end = e.rtxtbEmbed->cursorRect().center();
        switch (path) {
        case Path::CtrlV:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            break;
        case Path::ShiftInsert:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Path::MiddleClick:
            QTest::mouseClick(viewport, Qt::MiddleButton, {}, end);
            break;
        case Path::ContextMenu: {
            // An empty clipboard: its owner lets go while the menu is open.
            const bool empty = QGuiApplication::clipboard()->text().isEmpty();
            if (empty)
                QGuiApplication::clipboard()->setText(QStringLiteral("gone"));
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, end, viewport->mapToGlobal(end));
            QApplication::sendEvent(viewport, &menuEvent);
            ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
            if (empty)
                QGuiApplication::clipboard()->clear();
            QAction* pasteAction = nullptr;
            for (QAction* a : menu->actions())
                if (a->text().startsWith(QStringLiteral("&Paste")))
                    pasteAction = a;
            ASSERT_NE(pasteAction, nullptr);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(pasteAction).center());
            break;
        }
        case Path::Drop: {
            const Qt::DropActions actions = Qt::CopyAction;
            QDragEnterEvent enter(end, actions, &dropped, Qt::NoButton, {});
            QApplication::sendEvent(viewport, &enter);
            QDragMoveEvent move(end, actions, &dropped, Qt::NoButton, {});
            QApplication::sendEvent(viewport, &move);
            QDropEvent drop(QPointF(end), actions, &dropped, Qt::NoButton, {});
            QApplication::sendEvent(viewport, &drop);
            break;
        }
        }
    }
};

const Path kAllPaths[] = {Path::CtrlV, Path::ShiftInsert, Path::MiddleClick, Path::ContextMenu, Path::Drop};

TEST_F(EmbeddedEditorOnX, PasteFromAnEmptyClipboardChangesNothingAndKeepsTheEdits)
{
    const QMimeData nothing;
    for (Path path : kAllPaths) {
        SCOPED_TRACE(name(path));
        image.m_EmbeddedInfo = embeddedInfoBytes(QStringLiteral("Radio"));
        QString afterPaste;
        edit([&](frmEmbed& e) {
            caretToEnd(e);
            QTest::keyClicks(QApplication::focusWidget(), " one");
            paste(e, path, nothing);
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
    const Case cases[] = {{100, 19, 19}, {100, 20, 19}, {100, 21, 0}, {119, 5, 0}};
    for (Path path : kAllPaths) {
        for (const Case c : cases) {
            SCOPED_TRACE(testing::Message() << name(path) << ", " << c.before << " + " << c.pasted);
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

} // namespace
} // namespace vandrel::test
