/*
 * Drives an open font dialog with mouse and key events, finding its boxes by their captions.
 * whenFontDialogOpens queues a callback that runs inside the dialog's own event loop, and the
 * callback uses the other functions to type, pick and close. Failures are reported through gtest,
 * whose fatal checks leave only the function they stand in.
 */
#include "support/qt/font_dialog_driver.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace vandrel::test {

namespace {
// Goes by the label's buddy, so the caption must match with its ampersand; null if no label has
// it.
QWidget* captioned(QWidget* dialog, const QString& caption)
{
    for (QLabel* l : dialog->findChildren<QLabel*>())
        if (l->text() == caption)
            return l->buddy();
    return nullptr;
}
} // namespace

QLineEdit* fontSizeBox(QWidget* dialog) { return qobject_cast<QLineEdit*>(captioned(dialog, QStringLiteral("&Size"))); }

void typeFontSize(QWidget* dialog, const QString& typed)
{
    QLineEdit* size = fontSizeBox(dialog);
    ASSERT_NE(size, nullptr);
    QTest::mouseClick(size, Qt::LeftButton);
    // The typing below goes to whatever holds the focus, so the click must have brought it here.
    ASSERT_EQ(QApplication::focusWidget(), size);
    QTest::keyClick(size, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(size, Qt::Key_Delete);
    QTest::keyClicks(QApplication::focusWidget(), typed);
    // Differs from what was typed if the box refuses or changes a character.
    EXPECT_EQ(size->text(), typed);
}

void clickFontListItem(QWidget* dialog, const QString& caption, const QString& text)
{
    auto* list = qobject_cast<QListWidget*>(captioned(dialog, caption));
    ASSERT_NE(list, nullptr);
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    // An item scrolled out of view has its rectangle outside the viewport, and the click would
    // miss it.
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    EXPECT_EQ(list->currentItem(), found.first());
}

void clickFontDialogOk(QWidget* dialog)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

void typeFontSizeAndOk(QWidget* dialog, const QString& typed)
{
    typeFontSize(dialog, typed);
    clickFontDialogOk(dialog);
}

void cancelFontDialog(QWidget* dialog)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
}

void whenFontDialogOpens(std::function<void(QWidget*)> drive)
{
    // A modal dialog blocks its caller, so the timer is set beforehand and fires once events are
    // handled again.
    QTimer::singleShot(0, [drive = std::move(drive)] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            ADD_FAILURE() << "no font dialog";
            return;
        }
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }));
        drive(dialog);
        // A dialog left open would keep its caller waiting and hang the test.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the font dialog is still open";
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
}

} // namespace vandrel::test
