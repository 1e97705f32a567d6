#pragma once
// The modeless progress window of the radio transfers (frmProgress).

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace vandrel {

// Brings a shown window on screen up to date at once: paints what waits to be
// painted and puts the whole window on screen again. What is drawn already
// and still right is not drawn again.
void repaintOnScreen(QWidget& window);

class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* owner = nullptr);

    int PrgValue() const { return m_PrgValue; }
    void setPrgValue(int value) { m_PrgValue = value; }
    QString PrgCaption() const { return m_PrgCaption; }
    // An empty text stores the application title.
    void setPrgCaption(const QString& caption);
    // Shows PrgValue on the bar (held to 0..maximum) and brings the window on
    // screen up to date at once.
    void PrgChange();
    // The explicit repaint of a transfer (repaintOnScreen). Nothing else of the
    // window changes between the steps of a transfer, so right after PrgChange
    // it has nothing left to do.
    void repaintNow();

    // Lets the window system map and expose the shown window, without
    // handling any input, so that the repaints of a transfer reach the screen.
    // Other windows' paints wait meanwhile.
    void waitUntilOnScreen();

    // The first use of a control loads the window: bar 0, label = PrgCaption.
    void setBarMaximum(int maximum);
    int barValue() const;
    int barMaximum() const;
    QString labelText() const;

    QLabel* lblProgress = nullptr;
    QProgressBar* prbRdOrWt = nullptr;

protected:
    bool event(QEvent* e) override;

private:
    class Bar;
    void load();

    Bar* m_bar = nullptr;
    bool m_loaded = false;
    // PrgChange has just put the whole window on screen, and nothing has
    // reached the window since.
    bool m_onScreenNow = false;
    int m_PrgValue = 0;
    QString m_PrgCaption;
};

} // namespace vandrel
