// The select-call dialog under real mouse clicks: the X server delivers the
// press and the release, so a modal message box shown between them is the
// real one, with its own event loop.
#include "editors/sel_call_dialog.h"

#include "channel_test_support.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace vandrel;
using namespace vandrel::test;

namespace {

// A left click through the X server (XTEST), as a user's mouse gives it.
void xClick(QWidget* w)
{
    const QPoint p = w->mapToGlobal(w->rect().center());
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("mousemove"), QString::number(p.x()),
                                 QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")}),
              0);
}

// Answers each real message box with its OK button once it is up, and
// keeps its text.
class MessageBoxCloser {
public:
    MessageBoxCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texts << box->text();
            box->button(QMessageBox::Ok)->click();
        });
        m_timer.start(20);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

bool waitUntilHidden(QWidget& w)
{
    for (int i = 0; i < 200 && w.isVisible(); ++i)
        QTest::qWait(10);
    return !w.isVisible();
}

struct Shown {
    explicit Shown(const QString& cell)
    {
        ensureChannelTestApp();
        d = std::make_unique<SelCallDialog>(cell);
        d->optSig[1]->hide(); // 5-tone mode, as the grid shows it
        d->setModal(true);
        d->show();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
    }
    // Types into the focused code box, as from the keyboard.
    void type(const QString& keys)
    {
        d->txtFiveSig->setFocus();
        d->txtFiveSig->clear();
        QTest::keyClicks(d->txtFiveSig, keys);
    }
    std::unique_ptr<SelCallDialog> d;
};

} // namespace

// One click on OK after a short code: the message, then the repaired code is
// written and the dialog closes; with the real box (whose own event loop
// takes the release when it comes up during the press) and the scripted one.
TEST(SelCallDialogX11, OneOkAfterAShortCodeReportsWritesAndCloses)
{
    for (const bool realBox : {true, false}) {
        SCOPED_TRACE(realBox ? "real message box" : "scripted messages");
        std::unique_ptr<ScriptedMessages> scripted;
        if (!realBox)
            scripted = std::make_unique<ScriptedMessages>();
        MessageBoxCloser closer;
        Shown t(QStringLiteral("5T 00000"));
        t.type(QStringLiteral("123"));
        xClick(t.d->cmdOK);
        EXPECT_TRUE(waitUntilHidden(*t.d));
        EXPECT_EQ(t.d->result(), QDialog::Accepted);
        EXPECT_EQ(t.d->cellResult(), QStringLiteral("5T 12300"));
        const QStringList shown = realBox ? closer.texts : scripted->texts();
        EXPECT_EQ(shown, QStringList{QStringLiteral("The number of 5 Tone must be five!")});
    }
}

// The other buttons are not lost either: Cancel closes at once (the code is
// dropped unchecked); "OFF" is chosen, and then the code it left is checked.
TEST(SelCallDialogX11, OneClickOnCancelOrOffAfterAShortCode)
{
    MessageBoxCloser closer;
    {
        Shown t(QStringLiteral("5T 00000"));
        t.type(QStringLiteral("123"));
        xClick(t.d->cmdCancel);
        EXPECT_TRUE(waitUntilHidden(*t.d));
        EXPECT_EQ(t.d->result(), QDialog::Rejected);
        EXPECT_TRUE(closer.texts.isEmpty());
    }
    Shown t(QStringLiteral("5T 00000"));
    t.type(QStringLiteral("12"));
    xClick(t.d->optSig[0]);
    for (int i = 0; i < 200 && closer.texts.isEmpty(); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(t.d->optSig[0]->isChecked());
    EXPECT_FALSE(t.d->txtFiveSig->isEnabled());
    EXPECT_EQ(closer.texts, QStringList{QStringLiteral("The number of 5 Tone must be five!")});
    EXPECT_EQ(t.d->txtFiveSig->text(), QStringLiteral("12000"));
    xClick(t.d->cmdOK);
    EXPECT_TRUE(waitUntilHidden(*t.d));
    EXPECT_EQ(t.d->cellResult(), QStringLiteral("OFF"));
}
