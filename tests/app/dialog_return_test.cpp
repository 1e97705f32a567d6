// Return on the focused button of each of the program's dialogs presses it,
// while none of the buttons is the dialog's default.
#include "app_test_support.h"

#include "app/about_dialog.h"
#include "editors/group_call_dialog.h"
#include "editors/sel_call_dialog.h"
#include "link/port_dialog.h"
#include "platform/font_dialog.h"
#include "platform/printer_dialog.h"
#include "reports/frm_embed.h"
#include "reports/frm_print.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

namespace vandrel::test {
namespace {

// The program's windows would wait for a person at the printer and font dialogs, so this fixture
// puts responders in their place for the length of each test. A button that asks for a printer
// gets false back and adds one to the count, and one that asks for a font gets no choice.
class DialogReturn : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        setPrinterDialogResponder([this](QPrinter*, const QString&) {
            ++m_printerDialogs;
            return false;
        });
        setFontDialogResponder([](const FontChoice&) { return std::optional<FontChoice>{}; });
        load();  // the program's window, as every dialog has it behind
    }
    void TearDown() override
    {
        // Empty responders replace the ones from SetUp. The printer lambda holds this fixture's
        // address, so a call after the fixture is gone would count into dead memory.
        setPrinterDialogResponder({});
        setFontDialogResponder({});
        WindowTest::TearDown();
    }
    int m_printerDialogs = 0;
};

TEST_F(DialogReturn, ReturnPressesTheFocusedButtonOfEveryDialog)
{
    using Make = std::function<std::unique_ptr<QDialog>()>;
    // The table holds factories, so each dialog is built in its own turn of the loop, behind the
    // loaded window, and destroyed before the next one is made.
    const struct {
        const char* name;
        Make make;
    } dialogs[] = {
        {"Print Output", [] { return std::make_unique<frmPrint>(nullptr); }},
        {"port", [] { return std::make_unique<PortDialog>(); }},
        {"select call", [] { return std::make_unique<SelCallDialog>(QStringLiteral("12345")); }},
        {"group call", [] { return std::make_unique<GroupCallDialog>(QStringLiteral("1")); }},
        {"embedded information",
         [] { return std::make_unique<frmEmbed>(std::array<Byte, 16>{}, QStringLiteral("text")); }},
        {"About", [] { return std::make_unique<AboutDialog>(); }},
    };
    for (const auto& d : dialogs) {
        std::unique_ptr<QDialog> dialog = d.make();
        dialog->show();
        int pressed = 0;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            // isHidden stays false for a button whose dialog was closed by an earlier press, so
            // such a button is still tested. isVisible would skip it.
            if (button->isHidden())
                continue;
            SCOPED_TRACE(std::string(d.name) + ": " + button->text().toStdString());
            QSignalSpy clicked(button, &QPushButton::clicked);
            // Qt reports the main Return key and the keypad's Enter as different keys. One press
            // of each must give two clicks.
            for (auto [key, mods] : {std::pair{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}}) {
                dialog->show();  // a button may have closed it
                button->setFocus();
                QTest::keyClick(button, key, mods);
            }
            EXPECT_EQ(clicked.count(), 2);
            ++pressed;
        }
        // Without this check a dialog with no button to press would pass untested.
        EXPECT_GE(pressed, 1) << d.name;
    }
}

TEST_F(DialogReturn, PrintOutputReturnOpensPrinterSetUpButPressesNothingFromABox)
{
    frmPrint dialog(nullptr);
    dialog.show();
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        EXPECT_FALSE(b->isDefault()) << b->text().toStdString();

    // Return on the focused "&Printer..." opens the printer set-up; on a box
    // it presses nothing, so neither OK's message nor a close follows.
    dialog.cmdPrintSet->setFocus();
    QTest::keyClick(dialog.cmdPrintSet, Qt::Key_Return);
    EXPECT_EQ(m_printerDialogs, 1);
    // value(1) is the second check box found, or null if there are fewer than two.
    QCheckBox* box = dialog.findChildren<QCheckBox*>().value(1);
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(m_messages.shown().empty());
    EXPECT_FALSE(box->isChecked());
}

} // namespace
} // namespace vandrel::test
