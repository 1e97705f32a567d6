/*
 * Brings text into a box along each paste path and lets the caller check the result. pasteEveryWay
 * loads the clipboard, the selection and the drop data once, then for each path opens a box,
 * focuses it and hands it to pasteBy, which sends the events. The keyboard paths rely on that
 * focus; the others act at a given point.
 */
#include "support/qt/paste_paths.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace vandrel::test {

const char* pastePathName(PastePath p)
{
    switch (p) {
    case PastePath::CtrlV: return "Ctrl+V";
    case PastePath::ShiftInsert: return "Shift+Insert";
    case PastePath::MiddleClick: return "middle click";
    case PastePath::ContextMenu: return "context menu Paste";
    case PastePath::Drop: return "drop";
    }
    return "";
}

const std::vector<PastePath>& allPastePaths()
{
    // Built once, so the returned reference stays valid for callers.
    static const std::vector<PastePath> all = {PastePath::CtrlV, PastePath::ShiftInsert, PastePath::MiddleClick,
                                               PastePath::ContextMenu, PastePath::Drop};
    return all;
}

namespace {

void pasteFromContextMenu(QWidget* mouseTarget, QPoint at)
{
    QClipboard* clip = QGuiApplication::clipboard();
    const bool empty = clip->text().isEmpty();
    if (empty)
        clip->setText(QStringLiteral("gone"));
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, mouseTarget->mapToGlobal(at));
    QApplication::sendEvent(mouseTarget, &menuEvent);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
    // Cleared only now that the menu is up with Paste enabled; the click then pastes from an empty
    // clipboard.
    if (empty)
        clip->clear();
    QAction* paste = nullptr;
    // Compared by its start, since Qt may put the shortcut after the name in the same text.
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QStringLiteral("&Paste")))
            paste = a;
    ASSERT_NE(paste, nullptr);
    ASSERT_TRUE(paste->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
}

} // namespace

void pasteBy(PastePath path, QWidget* box, QWidget* mouseTarget, QPoint at, const QMimeData& dropped)
{
    switch (path) {
    case PastePath::CtrlV:
        // Keys go to the focused widget, so with the focus elsewhere the paste would land in
        // another box.
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        break;
    case PastePath::ShiftInsert:
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case PastePath::MiddleClick:
        QTest::mouseClick(mouseTarget, Qt::MiddleButton, {}, at);
        break;
    case PastePath::ContextMenu:
        pasteFromContextMenu(mouseTarget, at);
        break;
    case PastePath::Drop: {
        // The events come in the order of a real drag: enter, move, drop. They go straight to the
        // target, with no drag started, and borrow the dropped data, which must outlive them.
        const Qt::DropActions actions = Qt::CopyAction;
        QDragEnterEvent enter(at, actions, &dropped, Qt::NoButton, {});
        QApplication::sendEvent(mouseTarget, &enter);
        QDragMoveEvent move(at, actions, &dropped, Qt::NoButton, {});
        QApplication::sendEvent(mouseTarget, &move);
        QDropEvent drop(QPointF(at), actions, &dropped, Qt::NoButton, {});
        QApplication::sendEvent(mouseTarget, &drop);
        break;
    }
    }
}

void pasteEveryWay(QWidget* window, const std::function<QLineEdit*()>& open, const QString& text,
                   const std::function<void(QLineEdit* box, const QString& before)>& check)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QMimeData dropped;
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
        // The middle click pastes from the selection, a store apart from the clipboard.
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        dropped.setText(text);
    }
    for (PastePath path : allPastePaths()) {
        SCOPED_TRACE(pastePathName(path));
        // Asked for anew on each path, so open() may return a different box each time.
        QLineEdit* box = open();
        ASSERT_TRUE(box->isVisible() && box->isEnabled());
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }));
        // Moves the caret without selecting, so a paste adds to the text instead of replacing it.
        box->end(false);
        const QString before = box->text();
        // Just inside the right edge, halfway down: a box 120 wide and 24 high is hit at (117,
        // 12).
        pasteBy(path, box, box, QPoint(box->width() - 3, box->height() / 2), dropped);
        check(box, before);
    }
}

} // namespace vandrel::test
