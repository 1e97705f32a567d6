/*
 * Reads steady_clock and blocks with sleep_for, returning at once for a zero or negative duration.
 */
#include "link/protocol/clock.h"

#include <thread>

namespace vandrel {

Clock::Duration SteadyClock::now() const { return std::chrono::steady_clock::now().time_since_epoch(); }

void SteadyClock::sleep(Duration d)
{
    if (d > Duration::zero())
        std::this_thread::sleep_for(d);
}

} // namespace vandrel
