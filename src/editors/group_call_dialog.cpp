/*
 * Lets the user pick a cell's group call from one of two lists, each paired with a radio button,
 * and hands the choice back as the cell's text. The constructor builds the controls and ends in
 * Form_Load, which sets the lists from the cell text and takes a snapshot of what is shown. A
 * caller may then narrow the dialog with followSystem, which renews the snapshot. OK compares the
 * dialog with that snapshot to tell a choice from an untouched cell, and a close other than an
 * accept drops the result.
 */
#include "editors/group_call_dialog.h"

#include "editors/channel_looks.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace vandrel {

namespace {
// Wide enough that "Tone B" and "First 4" read whole beside the arrow; at
// 860 the "B" lost its right half and read like an "E".
constexpr int kListWidth = 930;
} // namespace

GroupCallDialog::GroupCallDialog(const QString& cellText, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGroup"));
    setWindowTitle(QStringLiteral("Group Call"));
    setFont(channelControlFont());
    setFixedSize(twipsToPixelsX(*this, 2745), twipsToPixelsY(*this, 1725));

    // The options start at 1, so that an index is also the number optSig_Click takes; entry 0
    // stays null and must be kept out of loops.
    optSig[1] = new QRadioButton(QStringLiteral("TTS"), this);
    placeTwips(optSig[1], 360, 285, 1000, 255);
    optSig[2] = new QRadioButton(QStringLiteral("5 Tone"), this);
    placeTwips(optSig[2], 360, 795, 1000, 255);
    // clicked comes from a click, not from setChecked, so the option that followSystem checks does
    // not count as the user's choice.
    for (int i : {1, 2})
        connect(optSig[i], &QRadioButton::clicked, this, [this, i] {
            m_chosen = true;
            optSig_Click(i);
        });

    cboTwoSig[0] = new QComboBox(this);
    cboTwoSig[0]->addItems({QStringLiteral("OFF"), QStringLiteral("Tone A"), QStringLiteral("Tone B")});
    placeTwips(cboTwoSig[0], 1440, 240, kListWidth, 315);
    cboTwoSig[1] = new QComboBox(this);
    cboTwoSig[1]->addItems({QStringLiteral("OFF"), QStringLiteral("First 1"), QStringLiteral("First 2"),
                            QStringLiteral("First 3"), QStringLiteral("First 4")});
    placeTwips(cboTwoSig[1], 1440, 720, kListWidth, 315);

    // activated also fires when the item already shown is picked again, which currentIndexChanged
    // would miss, and it stays quiet for the setCurrentIndex calls of Form_Load.
    for (QComboBox* list : cboTwoSig)
        connect(list, &QComboBox::activated, this, [this] { m_chosen = true; });

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    placeTwips(cmdOK, 360, 1320, 800, 300);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    placeTwips(cmdCancel, 1620, 1320, 800, 300);
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &GroupCallDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &GroupCallDialog::cmdCancel_Click);

    Form_Load(cellText);
}

void GroupCallDialog::Form_Load(const QString& text)
{
    // A text the lists cannot show (a group number above 4, which a radio or
    // a file can hold) leaves both without an item.
    int tts = -1;
    int five = -1;
    if (text == QLatin1String("OFF")) {
        tts = five = 0;
    } else if (text == QLatin1String("Tone A") || text == QLatin1String("Tone B")) {
        tts = text.endsWith(u'A') ? 1 : 2;
        five = 0;
    } else {
        // "5T 3" gives five = 3, the position of "First 3", and tts = 0, the "OFF" of the other
        // list.
        for (int n = 1; n <= 4; ++n)
            if (text == QStringLiteral("5T ") + QString::number(n)) {
                tts = 0;
                five = n;
            }
    }
    cboTwoSig[0]->setCurrentIndex(tts);
    cboTwoSig[1]->setCurrentIndex(five);
    m_loadedText = text;
    m_shownState = shownState();
}

void GroupCallDialog::followSystem(bool tts)
{
    optSig[1]->setEnabled(tts);
    cboTwoSig[0]->setEnabled(tts);
    optSig[2]->setEnabled(!tts);
    cboTwoSig[1]->setEnabled(!tts);
    // The two radio buttons share a parent and so exclude each other: checking one clears the
    // other.
    optSig[tts ? 1 : 2]->setChecked(true);
    m_shownState = shownState();
}

GroupCallDialog::ShownState GroupCallDialog::shownState() const
{
    return {optSig[1]->isChecked(), optSig[2]->isChecked(), cboTwoSig[0]->currentIndex(),
            cboTwoSig[1]->currentIndex()};
}

void GroupCallDialog::optSig_Click(int Index)
{
    cboTwoSig[0]->setEnabled(Index == 1);
    cboTwoSig[1]->setEnabled(Index == 2);
}

void GroupCallDialog::cmdOK_Click()
{
    // Unchanged, the cell keeps its text, also one the lists cannot show.
    if (!m_chosen && shownState() == m_shownState) {
        m_result = m_loadedText;
    } else if (optSig[1]->isChecked()) {
        static const char* texts[3] = {"OFF", "Tone A", "Tone B"};
        const int p = cboTwoSig[0]->currentIndex();
        // Position 2 gives "Tone B". With no item shown p is -1, no text is written, and the
        // dialog closes as accepted with an empty cellResult().
        if (p >= 0 && p < 3)
            m_result = QString::fromLatin1(texts[p]);
    } else if (optSig[2]->isChecked()) {
        const int p = cboTwoSig[1]->currentIndex();
        if (p == 0)
            m_result = QStringLiteral("OFF");
        else if (p >= 1 && p <= 4)
            m_result = QStringLiteral("5T ") + QString::number(p);
    }
    accept();
}

void GroupCallDialog::cmdCancel_Click()
{
    m_result.reset();
    reject();
}

void GroupCallDialog::done(int r)
{
    // Esc comes here through reject() without passing cmdCancel_Click, so the result is dropped
    // here as well.
    if (r != QDialog::Accepted)
        m_result.reset();
    QDialog::done(r);
}

} // namespace vandrel
