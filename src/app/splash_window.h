#pragma once
// frmFlash: the splash window shown while the main window loads.

#include <QPixmap>
#include <QWidget>

class QLabel;
class QPushButton;

namespace vandrel {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    void Form_Load();

    // The persistent drawing (background and raised border).
    const QPixmap& drawing() const { return m_drawing; }

    QPushButton* Command1 = nullptr;  // the title banner
    QLabel* Image1 = nullptr;
    QLabel* lblSeries = nullptr;
    QLabel* lblMaker = nullptr;
    QLabel* lblNotice1 = nullptr;
    QLabel* lblNotice2 = nullptr;
    QLabel* lblVersion = nullptr;     // hidden
    QLabel* lblFrequency = nullptr;   // hidden

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_drawing;
};

} // namespace vandrel
