// The function view as drawn with the window's own fonts and frames: texts
// read whole and no control touches another or its frame's border.

#include "app_test_support.h"

#include "support/qt/widget_looks.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace vandrel::test {
namespace {

// Both tests walk the same eight frames of the function view and compare pixel geometry, so they
// need a window that is really laid out.
class FunctionViewLooks : public WindowTest {
protected:
    MainWindow& functionView()
    {
        MainWindow& w = load();
        w.show();
        w.mnuFunc->trigger();
        return w;
    }
    // Takes direct children alone, because geometry() is relative to the parent: a widget nested
    // deeper, such as a list's inner parts, would report coordinates of another origin. Hidden
    // controls may overlap others and are left out.
    static QList<QWidget*> shownControls(QGroupBox* frame)
    {
        QList<QWidget*> shown;
        for (QWidget* c : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!c->isHidden())
                shown << c;
        return shown;
    }
    // Labels and buttons are named by their caption in failure texts; other widgets fall back to
    // the object name.
    static std::string name(const QWidget* w)
    {
        if (auto* l = qobject_cast<const QLabel*>(w))
            return l->text().toStdString();
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            return b->text().toStdString();
        return w->objectName().toStdString();
    }
};

TEST_F(FunctionViewLooks, ControlsSitInsideTheirFrameApart)
{
    MainWindow& w = functionView();
    for (QGroupBox* f : {w.fraRadio, w.fraScan, w.fraKeyProgram, w.fraManulSwitch, w.fraResetTime, w.fraSelCall,
                         w.fraTTS, w.fraFive}) {
        const int border = frameBorderRow(*f);
        ASSERT_GT(border, 0) << f->title().toStdString();
        // Leaves out one pixel column at each side, the rows down to the border and the last row.
        // A frame 100 wide and 60 high with its border in row 6 gives columns 1 to 98 and rows 7
        // to 58.
        const QRect inside(1, border + 1, f->width() - 2, f->height() - border - 2);
        const QList<QWidget*> controls = shownControls(f);
        for (QWidget* c : controls) {
            EXPECT_TRUE(inside.contains(c->geometry()))
                << f->title().toStdString() << ": " << name(c) << " top " << c->y() << ", border " << border;
            for (QWidget* other : controls)
                EXPECT_TRUE(c == other || !c->geometry().intersects(other->geometry()))
                    << f->title().toStdString() << ": " << name(c) << " over " << name(other);
        }
    }
}

TEST_F(FunctionViewLooks, LabelsAndListsShowTheirTextsWhole)
{
    constexpr int kGap = 4; // pixels between a caption and the control beside it
    MainWindow& w = functionView();
    for (QGroupBox* f : {w.fraRadio, w.fraScan, w.fraKeyProgram, w.fraManulSwitch, w.fraResetTime, w.fraSelCall,
                         w.fraTTS, w.fraFive}) {
        const QList<QWidget*> controls = shownControls(f);
        for (QWidget* c : controls) {
            if (auto* list = qobject_cast<QComboBox*>(c)) {
                EXPECT_LE(widestItem(*list), listTextRoom(*list)) << name(c);
            }
            auto* label = qobject_cast<QLabel*>(c);
            if (!label)
                continue;
            const int end = labelTextEnd(*label);
            // QRect::right() is the last column inside, so the limit is one more: a label at x 10
            // with width 50 has right() 59 and its text may end at 60.
            EXPECT_LE(end, label->geometry().right() + 1) << name(c) << " is cut";
            for (QWidget* beside : controls) {
                // Two controls share a row when their vertical extents overlap, even if their tops
                // differ. The one to the right then has to leave kGap pixels after the text.
                const bool sameRow = beside->y() < label->geometry().bottom() && label->y() < beside->geometry().bottom();
                if (beside != c && sameRow && beside->x() > label->x()) {
                    EXPECT_LE(end + kGap, beside->x()) << name(c) << " touches " << name(beside);
                }
            }
        }
    }
}

} // namespace
} // namespace vandrel::test
