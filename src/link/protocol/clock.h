#pragma once
// Monotonic time for the protocol waits; tests put a virtual clock here.

#include <chrono>

namespace vandrel {

class Clock {
public:
    using Duration = std::chrono::steady_clock::duration;
    virtual ~Clock() = default;
    virtual Duration now() const = 0;
    // Blocks the calling thread (no busy loop) for about d.
    virtual void sleep(Duration d) = 0;
};

// The real clock: std::chrono::steady_clock and std::this_thread::sleep_for.
class SteadyClock final : public Clock {
public:
    Duration now() const override;
    void sleep(Duration d) override;
};

} // namespace vandrel
