#pragma once
// Focus moves that leave a control of the main window only for a while: the
// menu bar walked with the keyboard, and a view switch that hides the frame
// of the focused control. The controls are told of them as of the move to a
// popup, which they take as passing, so an open cell editor stays open and
// unchanged. When the focus then goes on from there to another control, the
// control that was left is told that it lost the focus for good.

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace vandrel {

class PassingFocus : public QObject {
public:
    // Watches the focus moves of `window`'s controls from now on.
    explicit PassingFocus(QWidget* window);
    ~PassingFocus() override;

    // Runs `step` with every focus loss inside it taken as passing.
    template <typename Step>
    void whilePassing(Step&& step)
    {
        struct Depth {
            int& n;
            ~Depth() { --n; }
        } depth{++m_passing};
        step();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QList<QPointer<QWidget>> m_left;  // the controls the focus passed away from
    int m_passing = 0;
};

} // namespace vandrel
