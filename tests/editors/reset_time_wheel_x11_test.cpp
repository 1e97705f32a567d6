// The wheel turned through the X server over the auto reset spinner while
// the focus is elsewhere: the spinner, like the lists, ignores it.
#include "function_panels_fixture.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace vandrel::test {
namespace {

class ResetTimeWheel : public ShownTwoToneGrid {};

// Moves the pointer over w and turns the wheel: button 4 up, 5 down.
void turnWheelOver(QWidget* w, const QStringList& buttons)
{
    const QPoint p = w->mapToGlobal(w->rect().center());
    QStringList args = {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())};
    for (const QString& b : buttons)
        args << QStringLiteral("click") << b;
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0);
}

TEST_F(ResetTimeWheel, SpinnerIgnoresTheWheelWithoutTheFocus)
{
    frames.fraResetTime->setGeometry(10, 320, 300, 60);
    panels->chkResetTimeOFF->setChecked(false);
    panels->txtResetTime->setText(QStringLiteral("1"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTableWidget* grid = panels->gridTTS;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(2, 1)).center());
    ASSERT_EQ(QApplication::focusWidget(), panels->txtTTSFreq);
    const QString entry = panels->txtTTSFreq->text();
    host.modified = 0;

    turnWheelOver(panels->vsbResetTime, {QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("5")});
    QTest::qWait(200); // the wheel events, had they come to the spinner

    EXPECT_EQ(panels->txtResetTime->text(), QStringLiteral("1"));
    EXPECT_EQ(host.modified, 0);
    EXPECT_EQ(QApplication::focusWidget(), panels->txtTTSFreq);
    EXPECT_TRUE(panels->frequencyEditorOpen());
    EXPECT_EQ(panels->txtTTSFreq->text(), entry);
}

} // namespace
} // namespace vandrel::test
