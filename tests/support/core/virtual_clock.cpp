/*
 * Moves virtual time forward and totals the sleeps, ignoring zero or negative durations.
 */
#include "support/core/virtual_clock.h"

namespace vandrel::test {

void VirtualClock::sleep(Duration d)
{
    if (d <= Duration::zero())
        return;
    m_now += d;
    m_slept += d;
}

} // namespace vandrel::test
