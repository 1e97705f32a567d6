#pragma once
// frmAbout: the program's name, version and description.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace vandrel {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    void Form_Load();
    void cmdOK_Click();
    void Label2_Click();
    void Label2_MouseMove();

    // The address behind the hidden link label.
    static inline const QString kWebAddress = QStringLiteral("https://www.example.com/");

    QLabel* Image1 = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblVersion = nullptr;
    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* lblDisclaimer = nullptr;  // hidden
    QLabel* Label2 = nullptr;         // hidden web link, never shown
};

} // namespace vandrel
