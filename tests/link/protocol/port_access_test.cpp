/*
 * Drives the port calls of RadioLink directly: opening with a message on refusal, testing a port
 * silently, reading again after a lost cable, and the delay loop. Refusals and cable faults are
 * set on the simulated port, and the outcome is read from its counters, the recorded messages and
 * the clock.
 */
#include "transfer_fixture.h"

namespace vandrel::test {
namespace {

using std::chrono::milliseconds;

using PortAccessTest = TransferTest;

TEST_F(PortAccessTest, OpenReopensAPortLeftOpenAndEmptiesItsBuffers)
{
    port.setPortNumber(2);
    port.setSettings(kLineSettings);
    ASSERT_TRUE(port.open());
    const int clears = port.inputClears;
    // The port is still open on number 2, so the link has to close it before it can open 6: one
    // close and a second open.
    EXPECT_EQ(link.OpenCommPort(6), 1);
    EXPECT_EQ(port.closes, 1);
    EXPECT_EQ(port.opens, 2);
    EXPECT_EQ(port.portNumber(), 6);
    EXPECT_EQ(port.settings(), "9600,O,8,2");
    EXPECT_EQ(port.inputClears, clears + 1);
    EXPECT_EQ(clock.slept(), milliseconds(80));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PortAccessTest, RejectedPortNumberShowsItInTheMessage)
{
    EXPECT_EQ(link.OpenCommPort(0), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "COM0: invalid port number");
    EXPECT_EQ(ui.messages[0].icon, LinkIcon::Critical);
    EXPECT_EQ(clock.slept(), milliseconds(0));
}

TEST_F(PortAccessTest, TestIsSilentAndLeavesThePortClosed)
{
    port.refusedPorts[3] = "busy";
    EXPECT_EQ(link.TestCommPort(3), 0);
    EXPECT_EQ(link.TestCommPort(4), 1);
    EXPECT_EQ(link.TestCommPort(17), 0);
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(link.OpenCommPort(3), 0);
    EXPECT_EQ(ui.messages.at(0).text, "COM3: busy");
}

TEST_F(PortAccessTest, PortWhoseCableWasPulledOpensAgainOnceReplugged)
{
    port.pullCableAfterSends = 12;
    EXPECT_EQ(link.runRead(image, 2), TransferResult::DataError);
    port.pullCableAfterSends = -1;
    // Assigned in place because the port keeps referring to this object. A radio still in its mode
    // would not answer the mode command again.
    radio = SimulatedRadio();   // a radio just switched on again
    ui.messages.clear();
    EXPECT_EQ(link.runRead(image, 2), TransferResult::Success);
    EXPECT_EQ(ui.messages.at(0).title, "Read Complete");
}

// A clock whose sleeps end early, as a signal can make them.
class EarlyWakingClock : public Clock {
public:
    Duration now() const override { return t; }
    // One call for 50 ms moves t by just 25.001 ms, so a delay has to check the time and sleep
    // again. The extra microsecond keeps t moving however little is asked.
    void sleep(Duration d) override { t += d / 2 + std::chrono::microseconds(1); ++sleeps; }
    Duration t{std::chrono::hours(24) - milliseconds(5)};   // just before midnight
    int sleeps = 0;
};

TEST(DelayTest, LastsAtLeastItsTimeWhenSleepsEndEarly)
{
    EarlyWakingClock c;
    SimulatedRadio r;
    VirtualClock vc;
    SimulatedPort p(vc, r);
    RecordingUi u;
    RadioLink l(p, c, u);
    const auto start = c.t;
    l.DelayMs(50);
    EXPECT_GE(c.t - start, milliseconds(50));
    EXPECT_LT(c.t - start, milliseconds(51));
    EXPECT_GT(c.sleeps, 1);
}

} // namespace
} // namespace vandrel::test
