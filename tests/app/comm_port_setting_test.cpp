/*
 * Checks how a stored text becomes a port number from 1 to 16, and how the leading number in a
 * text is read. The first suite runs one body over a table of texts and expected ports; the second
 * tests the number reader directly.
 */
#include "app/comm_port_setting.h"

#include <gtest/gtest.h>

namespace vandrel {
namespace {

struct PortCase {
    const char* stored;
    int port;
};

// GoogleTest finds this by the type's namespace and prints the case as text in its messages.
void PrintTo(const PortCase& c, std::ostream* os) { *os << '"' << c.stored << "\" -> " << c.port; }

class CommPortSetting : public ::testing::TestWithParam<PortCase> {};

TEST_P(CommPortSetting, ReadsRoundsAndClamps)
{
    EXPECT_EQ(commPortFromSetting(GetParam().stored), GetParam().port) << "stored: \"" << GetParam().stored << '"';
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 32767 still converts and is then
// limited to 16, whereas 32768 fails to convert and gives 1.
INSTANTIATE_TEST_SUITE_P(
    StoredTexts, CommPortSetting,
    ::testing::Values(PortCase{"No Comm", 1}, PortCase{"No Commxyz", 1}, PortCase{"", 1}, PortCase{"0", 1},
                      PortCase{"-3", 1}, PortCase{"COM4", 1}, PortCase{"abc", 1}, PortCase{"5", 5},
                      PortCase{"16", 16}, PortCase{"17", 16}, PortCase{"99", 16}, PortCase{"2.6", 3},
                      PortCase{"2.5", 2}, PortCase{"3.5", 4}, PortCase{" 7", 7}, PortCase{"12abc", 12},
                      PortCase{"1e1", 10}, PortCase{"32767", 16},
                      // Outside 16 bits the conversion fails and the start value stays.
                      PortCase{"32768", 1}, PortCase{"99999", 1}, PortCase{"-40000", 1}));

// Reading stops at the first character that cannot continue the number, so "2,6" gives 2. A lone
// point or sign has no digits and gives 0.
TEST(LeadingNumber, ReadsThePointAsDecimalSeparator)
{
    EXPECT_DOUBLE_EQ(leadingNumber("2,6"), 2.0);
    EXPECT_DOUBLE_EQ(leadingNumber("-0.25x"), -0.25);
    EXPECT_DOUBLE_EQ(leadingNumber("."), 0.0);
    EXPECT_DOUBLE_EQ(leadingNumber("+"), 0.0);
}

} // namespace
} // namespace vandrel
