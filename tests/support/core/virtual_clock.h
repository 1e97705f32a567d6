#pragma once
// A clock that moves only when someone sleeps on it.

#include "link/protocol/clock.h"

namespace vandrel::test {

class VirtualClock final : public Clock {
public:
    Duration now() const override { return m_now; }
    void sleep(Duration d) override;
    // Total time slept since construction (or the last resetSlept()).
    Duration slept() const { return m_slept; }
    void resetSlept() { m_slept = Duration::zero(); }
    void advance(Duration d) { m_now += d; }

private:
    Duration m_now{std::chrono::hours(23) + std::chrono::minutes(59)};
    Duration m_slept{};
};

} // namespace vandrel::test
