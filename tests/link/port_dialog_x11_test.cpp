// The port dialog on a real X display, shown modally as the port command
// shows it, with keys sent to its window.

#include "link/port_dialog.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <set>

namespace vandrel {
namespace {

// The keyboard starts on the chosen port's button, so Space keeps it and an
// arrow key moves on from it; Enter then confirms.
TEST(PortDialogKeys, TheKeyboardStartsOnTheChosenPort)
{
    const std::set<int> opening = {1, 2, 3, 4, 5, 7, 9};
    const struct {
        int chosen;
        Qt::Key key;
        int result;
    } cases[] = {
        {3, Qt::Key_Space, 3}, {3, Qt::Key_Right, 4}, {3, Qt::Key_Left, 2}, {3, Qt::Key_Down, 7}, {9, Qt::Key_Up, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "COM" << c.chosen << " key " << c.key);
        QWidget* focused = nullptr;
        QRadioButton* chosenButton = nullptr;
        setPortDialogRunner([&](PortDialog& d) {
            chosenButton = d.optCOMM[std::size_t(c.chosen)];
            QTimer::singleShot(0, &d, [&d, &focused, &c] {
                if (!QTest::qWaitForWindowActive(&d)) {
                    ADD_FAILURE() << "the dialog never became active";
                    d.reject();
                    return;
                }
                focused = QApplication::focusWidget();
                QTest::keyClick(d.windowHandle(), c.key);
                QTest::keyClick(d.windowHandle(), Qt::Key_Return);
            });
            d.exec();
        });
        int port = c.chosen;
        const bool confirmed = runPortCommand(port, [&](int p) { return opening.count(p) ? 1 : 0; });
        setPortDialogRunner({});

        EXPECT_EQ(focused, chosenButton);
        EXPECT_TRUE(confirmed);
        EXPECT_EQ(port, c.result);
    }
}

} // namespace
} // namespace vandrel
