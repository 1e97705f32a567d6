/*
 * Builds a fixed-size dialog whose texts and picture are set once, in the constructor. Positions
 * are given in twips and converted to pixels for this widget before each child is placed. The
 * dialog owns its children as their Qt parent, and two labels are made but kept hidden. The
 * constructor ends with Form_Load, which sets the title, and the Close button leads to accept().
 */
#include "app/about_dialog.h"

#include "app/artwork.h"
#include "platform/twips.h"
#include "platform/message_box.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace vandrel {

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    // Closing only hides the dialog, so its owner can show it again and remains responsible for
    // deleting it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QFont arial(QStringLiteral("Arial"), 8);
    // Set before the labels exist: they inherit this font, and adjustSize measures their texts
    // with it.
    setFont(arial);
    auto px = [this](int tw) { return twipsToPixelsX(*this, tw); };
    auto py = [this](int tw) { return twipsToPixelsY(*this, tw); };
    // At 96 dots per inch a pixel is 15 twips, which makes this 308 by 139 pixels.
    setFixedSize(px(4620), py(2085));

    Image1 = new QLabel(this);
    Image1->setPixmap(programLogo(px(1200)));
    Image1->move(px(165), py(240));
    Image1->adjustSize();

    lblDescription = new QLabel(QStringLiteral("Vandrel Programming Software  For Windows 98/NT/2000"), this);
    lblDescription->setWordWrap(true);
    lblDescription->setGeometry(px(1635), py(120), px(2805), py(420));

    lblVersion = new QLabel(QStringLiteral("Version 2004.1.3"), this);
    lblVersion->move(px(2805), py(720));
    lblVersion->adjustSize();

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::HLine);
    Frame1->setFrameShadow(QFrame::Sunken);
    Frame1->setGeometry(px(83), py(1400), px(4455), py(80));

    Label1 = new QLabel(QStringLiteral("Provided as is, without warranty."), this);
    Label1->move(px(120), py(1560));
    Label1->adjustSize();

    Label3 = new QLabel(QStringLiteral("For the RQ7100 radio series."), this);
    Label3->move(px(120), py(1800));
    Label3->adjustSize();

    cmdOK = new QPushButton(QStringLiteral("&Close"), this);
    cmdOK->setGeometry(px(3285), py(1635), px(1100), py(360));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &AboutDialog::cmdOK_Click);

    lblDisclaimer = new QLabel(QStringLiteral("Telephone: ask your dealer"), this);
    lblDisclaimer->move(px(2400), py(1080));
    lblDisclaimer->adjustSize();
    // Without an explicit hide the label would appear together with its parent.
    lblDisclaimer->hide();

    Label2 = new QLabel(kWebAddress, this);
    Label2->move(px(2805), py(1440));
    Label2->adjustSize();
    // Tracking delivers mouse moves even while no button is held down.
    Label2->setMouseTracking(true);
    Label2->hide();

    Form_Load();
}

void AboutDialog::Form_Load()
{
    setWindowTitle(QStringLiteral("About ") + kProgramTitle);
}

void AboutDialog::cmdOK_Click() { accept(); }

void AboutDialog::Label2_MouseMove() { Label2->setCursor(Qt::PointingHandCursor); }

void AboutDialog::Label2_Click()
{
    // Unreachable: the label is never shown.
    QDesktopServices::openUrl(QUrl(kWebAddress));
}

} // namespace vandrel
