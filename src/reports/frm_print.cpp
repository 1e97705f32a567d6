#include "reports/frm_print.h"

#include "platform/message_box.h"
#include "platform/printer_dialog.h"
#include "platform/twips.h"
#include "reports/page_sink.h"

#include <QCheckBox>
#include <QFont>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace vandrel {

frmPrint::frmPrint(PageSink* sink, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      m_sink(sink)
{
    setWindowTitle(QStringLiteral("Print Output"));
    setFixedSize(twipsToPixelsX(*this, 4185), twipsToPixelsY(*this, 2505));
    setFont(QFont(QStringLiteral("Arial"), 9));

    const char* captions[3] = {"Channel Settings and Global Settings", "TTS", "Embedded Information"};
    const int boxes[3][4] = {{120, 360, 3735, 195}, {120, 900, 1575, 210}, {120, 1350, 2535, 285}};
    for (int i = 0; i < 3; ++i) {
        QCheckBox* box = new QCheckBox(QString::fromUtf8(captions[i]), this);
        chkPrintOutput[i] = box;
        placeTwips(box, boxes[i][0], boxes[i][1], boxes[i][2], boxes[i][3]);
        // 195 twips are less than the indicator and the 9 pt caption need:
        // a box grows to what it draws, about the row it was laid out on.
        const QRect laid = box->geometry();
        const int height = std::max(laid.height(), box->sizeHint().height());
        box->setGeometry(laid.x(), laid.center().y() - (height - 1) / 2, laid.width(), height);
    }

    auto button = [this](const char* caption, int left, int top) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setAutoDefault(false);
        b->setDefault(false);
        placeTwips(b, left, top, 960, 320);
        return b;
    };
    cmdOK = button("&OK", 280, 2040);
    cmdCancel = button("&Cancel", 1590, 2040);
    cmdPrintSet = button("&Printer...", 2900, 2040);
    cmdSelAll = button("Select &All", 2880, 720);
    cmdClrAll = button("C&lear All", 2880, 1320);
    cmdSelAll->hide();
    cmdClrAll->hide();

    connect(cmdOK, &QPushButton::clicked, this, &frmPrint::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPrint::cmdCancel_Click);
    connect(cmdPrintSet, &QPushButton::clicked, this, &frmPrint::cmdPrintSet_Click);
    connect(cmdSelAll, &QPushButton::clicked, this, &frmPrint::cmdSelAll_Click);
    connect(cmdClrAll, &QPushButton::clicked, this, &frmPrint::cmdClrAll_Click);

    setTabOrder(cmdPrintSet, chkPrintOutput[0]);
    cmdPrintSet->setFocus();
    Form_Load();
}

void frmPrint::Form_Load()
{
    m_chk0 = m_chk1 = m_chk2 = false;
    CancelPressed = false;
}

void frmPrint::cmdOK_Click()
{
    const bool c0 = chkPrintOutput[0]->isChecked();
    const bool c1 = chkPrintOutput[1]->isChecked();
    const bool c2 = chkPrintOutput[2]->isChecked();
    // Returning without accept() keeps the dialog open and the fields untouched, so an accepted
    // dialog has at least one choice set.
    if (!c0 && !c1 && !c2) {
        showMessage({QStringLiteral("Please select items you want to print."), kApplicationTitle,
                     MsgIcon::Information, MsgButtons::Ok},
                    this);
        return;
    }
    m_chk0 = c0;
    m_chk1 = c1;
    m_chk2 = c2;
    accept();
}

void frmPrint::cmdCancel_Click()
{
    // reject() alone would look the same to the caller as the window's close button.
    CancelPressed = true;
    reject();
}

void frmPrint::cmdPrintSet_Click()
{
    showPrinterDialog(m_sink ? m_sink->printer() : nullptr, QStringLiteral("Printer Setup"), this);
    // Whatever was picked, the reports are laid out for A4 portrait.
    if (m_sink)
        m_sink->applyPrinterSetup();
}

void frmPrint::keyPressEvent(QKeyEvent* event)
{
    // QDialog turns a plain Esc into reject(); accepting the event here keeps it from getting that
    // far.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmPrint::cmdSelAll_Click()
{
    for (QCheckBox* c : chkPrintOutput)
        c->setChecked(true);
}

void frmPrint::cmdClrAll_Click()
{
    for (QCheckBox* c : chkPrintOutput)
        c->setChecked(false);
}

} // namespace vandrel
