#pragma once
// The print options dialog "Print Output": which reports the job prints.

#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;

namespace vandrel {

class PageSink;

class frmPrint : public QDialog {
    Q_OBJECT
public:
    // sink is the printer that "&Printer..." sets up; it may be null.
    explicit frmPrint(PageSink* sink, QWidget* parent = nullptr);

    // Read by the print command once the dialog has closed.
    bool m_chk0 = false;
    bool m_chk1 = false;
    bool m_chk2 = false;
    bool CancelPressed = false;

    std::array<QCheckBox*, 3> chkPrintOutput{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdPrintSet = nullptr;
    QPushButton* cmdSelAll = nullptr; // never shown
    QPushButton* cmdClrAll = nullptr; // never shown

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdPrintSet_Click();
    void cmdSelAll_Click();
    void cmdClrAll_Click();

protected:
    // The dialog has no cancel button, so Esc does nothing.
    void keyPressEvent(QKeyEvent* event) override;

private:
    PageSink* m_sink;
};

} // namespace vandrel
