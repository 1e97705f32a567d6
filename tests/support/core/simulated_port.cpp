/*
 * Acts as a serial port in virtual time: send() passes a frame to the radio at once and queues
 * each reply with the time it is due. deliverDue() moves replies whose time has come into the
 * input buffer, so nothing arrives until the clock moves. The public fault settings are consulted
 * as the calls are made, so a test can change them midway.
 */
#include "support/core/simulated_port.h"

#include <algorithm>

namespace vandrel::test {

using std::chrono::milliseconds;

namespace {
// At 1250 microseconds a byte, a 12-byte frame occupies the line for 15 ms.
Clock::Duration lineTime(std::size_t bytes) { return std::chrono::microseconds(bytes * 1250); }
} // namespace

SimulatedPort::SimulatedPort(VirtualClock& clock, SimulatedRadio& radio) : m_clock(clock), m_radio(radio) {}

bool SimulatedPort::fail(const std::string& why)
{
    m_error = why;
    return false;
}

bool SimulatedPort::pulled() const
{
    return pullCableAfterSends >= 0 && int(sent.size()) >= pullCableAfterSends;
}

bool SimulatedPort::gone()
{
    if (!pulled())
        return false;
    // The change from open to held happens here, on the first clear or send after the cable is
    // pulled; until then isOpen() still returns true.
    if (m_open) {
        m_open = false;
        m_held = true;
    }
    return true;
}

bool SimulatedPort::setPortNumber(int port)
{
    if (m_open || m_held)
        return fail("the port is open");
    if (port < 1 || port > 16)
        return fail("invalid port number");
    m_port = port;
    return true;
}

bool SimulatedPort::setSettings(const std::string& settings)
{
    if (settings != kLineSettings)
        return fail("unsupported line settings");
    m_settings = settings;
    return true;
}

bool SimulatedPort::open()
{
    if (m_open || m_held)
        return fail("the port is already open");
    if (pulled())
        return fail("no such device");
    auto refused = refusedPorts.find(m_port);
    if (refused != refusedPorts.end())
        return fail(refused->second);
    m_open = true;
    ++opens;
    return true;
}

void SimulatedPort::close()
{
    if (m_open)
        ++closes;
    m_open = false;
    m_held = false;
    m_pending.clear();
    m_received.clear();
    m_unsent = 0;
}

void SimulatedPort::deliverDue()
{
    const Clock::Duration now = m_clock.now();
    auto due = std::stable_partition(m_pending.begin(), m_pending.end(),
                                     [&](const Pending& p) { return p.at <= now; });
    for (auto it = m_pending.begin(); it != due; ++it)
        m_received.insert(m_received.end(), it->bytes.begin(), it->bytes.end());
    m_pending.erase(m_pending.begin(), due);
    if (m_chatterOn) {
        // Adds one byte for each full 3 ms passed and keeps the remainder: after 10 ms three bytes
        // arrive and 1 ms counts towards the next.
        while (m_lastChatter + milliseconds(3) <= now) {
            m_lastChatter += milliseconds(3);
            m_received.push_back(0xEE);
        }
    }
}

std::size_t SimulatedPort::inBufferCount()
{
    if (!m_open)
        return 0;
    deliverDue();
    return m_received.size();
}

std::size_t SimulatedPort::outBufferCount() { return m_open ? m_unsent : 0; }

bool SimulatedPort::clearInput()
{
    if (gone() || !m_open)
        return fail("the port is not open");
    deliverDue();
    m_received.clear();
    ++inputClears;
    return true;
}

bool SimulatedPort::clearOutput()
{
    if (gone() || !m_open)
        return fail("the port is not open");
    return true;
}

bool SimulatedPort::send(const std::vector<Byte>& bytes)
{
    if (gone())
        return fail("the device has gone away");
    if (!m_open)
        return fail("the port is not open");
    sent.push_back(bytes);
    // With stuckAfterSends at 2 the third send is the first to stick. It is recorded and reported
    // as successful, but the radio never receives it.
    const bool stuck = stuckAfterSends >= 0 && int(sent.size()) > stuckAfterSends;
    m_unsent = stuck ? bytes.size() : 0;
    // A frame waits for the one before it: two 8-byte sends at time 0 end at 10 ms and 20 ms, and
    // reply delays count from those ends.
    const Clock::Duration start = std::max(m_clock.now(), m_lineFreeAt);
    m_lineFreeAt = start + lineTime(bytes.size());
    if (stuck)
        return true;
    for (auto& r : m_radio.receive(bytes))
        m_pending.push_back({m_lineFreeAt + r.delay, std::move(r.bytes)});
    return true;
}

std::vector<Byte> SimulatedPort::takeInput()
{
    if (!m_open)
        return {};
    deliverDue();
    Bytes out;
    out.swap(m_received);
    if (chatter && !m_chatterOn && m_radio.blocksSeen() > 0) {
        m_chatterOn = true;
        m_lastChatter = m_clock.now() - milliseconds(3);   // the first byte is already on its way
    }
    return out;
}

bool SimulatedPort::waitForInput(milliseconds bound)
{
    const Clock::Duration end = m_clock.now() + bound;
    while (inBufferCount() == 0) {
        if (m_clock.now() >= end)
            return false;
        // advance() moves the time without adding to slept(), so waiting for input does not count
        // as sleep.
        m_clock.advance(milliseconds(1));
    }
    return true;
}

bool SimulatedPort::waitSent(milliseconds bound)
{
    if (!m_open)
        return fail("the port is not open");
    if (m_unsent != 0) {
        m_clock.sleep(bound);
        return fail("the send buffer did not drain");
    }
    if (m_lineFreeAt > m_clock.now())
        m_clock.sleep(m_lineFreeAt - m_clock.now());
    return true;
}

} // namespace vandrel::test
