/*
 * Tests the port command from probing to the final choice without a modal loop. A runner installed
 * through setPortDialogRunner records the state of the option buttons and then clicks, while a
 * fake probe logs each port and reports which ones open. The fixture keeps port, result and
 * recordings as members for the test bodies to read.
 */
#include "link/port_dialog.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace vandrel {
namespace {

// Drives the dialog in place of exec(): looks at it, then clicks.
class PortCommandTest : public ::testing::Test {
protected:
    // The runner is shared state and its lambda refers to this fixture, so it must not outlive it.
    ~PortCommandTest() override { setPortDialogRunner({}); }

    void run(std::set<int> opening, int commPort, const char* button, int clickPort = 0)
    {
        port = commPort;
        setPortDialogRunner([&, button, clickPort](PortDialog& d) {
            for (int i = 1; i <= 16; ++i) {
                enabled[i] = d.optCOMM[std::size_t(i)]->isEnabled();
                if (d.optCOMM[std::size_t(i)]->isChecked())
                    preselected = i;
            }
            if (clickPort)
                QTest::mouseClick(d.optCOMM[std::size_t(clickPort)], Qt::LeftButton);
            QTest::mouseClick(std::string(button) == "OK" ? d.cmdOK : d.cmdCancel, Qt::LeftButton);
        });
        probed.clear();
        // The probe answers 1 for a port that opens. The chosen port comes back through the first
        // argument.
        confirmed = runPortCommand(port, [&](int p) { probed.push_back(p); return opening.count(p) ? 1 : 0; });
    }

    int port = 0;
    bool confirmed = false;
    int preselected = 0;
    // Seventeen entries, so that port numbers 1 to 16 serve as subscripts.
    std::array<bool, 17> enabled{};
    std::vector<int> probed;
};

TEST_F(PortCommandTest, ProbesDownwardsAndPreselectsAnOpeningConfiguredPort)
{
    run({2, 5, 9}, 5, "OK", 9);
    EXPECT_EQ(probed.front(), 16);
    EXPECT_EQ(probed.back(), 1);
    EXPECT_EQ(probed.size(), 16u);
    EXPECT_EQ(preselected, 5);
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(enabled[i], i == 2 || i == 5 || i == 9) << i;
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(port, 9);
    EXPECT_EQ(portStatusText(port), "COM 9");
}

TEST_F(PortCommandTest, DisabledPortCannotBeChosen)
{
    // Port 7 did not open, so its button is disabled and ignores the click; OK then returns the
    // preselected 5.
    run({2, 5}, 5, "OK", 7);
    EXPECT_EQ(port, 5);
}

TEST_F(PortCommandTest, NoPortOpens)
{
    run({}, 4, "OK");
    EXPECT_EQ(preselected, 1);
    for (int i = 1; i <= 16; ++i)
        EXPECT_FALSE(enabled[i]) << i;
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(port, 1);

    run({}, 4, "Cancel");
    EXPECT_FALSE(confirmed);
    // With nothing to open, Cancel leaves 0, whereas OK above took the preselected COM1.
    EXPECT_EQ(port, 0);
}

TEST_F(PortCommandTest, ConfiguredPortFailsWhileOthersOpen)
{
    run({3, 12}, 7, "Cancel");
    // The lowest opening port replaces the configured 7.
    EXPECT_EQ(preselected, 3);
    EXPECT_FALSE(confirmed);   // the caller leaves panel 2 as it was
    EXPECT_EQ(port, 3);        // but the replacement stays
}

TEST(PortDialogTest, ChosenPortAndKeys)
{
    PortDialog d;
    // Starts true, so closing the dialog without OK counts as cancelling.
    EXPECT_TRUE(d.CancelPressed);
    EXPECT_EQ(d.COMi(), 1);   // the load selects COM1
    // Numbers outside 1 to 16 are clamped: 0 becomes 1 and 40 becomes 16.
    d.setCOMi(0);
    EXPECT_EQ(d.COMi(), 1);
    d.setCOMi(40);
    EXPECT_EQ(d.COMi(), 16);
    EXPECT_EQ(d.windowTitle(), "Port");
    EXPECT_EQ(d.optCOMM[13]->text(), "COM13");
    EXPECT_TRUE(d.cmdOK->isDefault());

    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.CancelPressed);
    EXPECT_FALSE(d.isVisible());
}

} // namespace
} // namespace vandrel
