/*
 * Parses the incoming byte stream as a state machine and answers from a 1024-byte memory.
 * receive() appends the new bytes and parse() removes complete frames, leaving a partial one for
 * the next call, so the stream may be split anywhere. A command selects Read or Write mode, block
 * frames then read or change the memory, and an end frame returns to Idle.
 */
#include "support/core/simulated_radio.h"

#include "link/protocol/memory_map.h"

#include <algorithm>

namespace vandrel::test {

SimulatedRadio::SimulatedRadio()
{
    // Multiplying by the odd number 7 gives 256 different bytes before the pattern repeats: 3, 10,
    // 17 and so on, wrapping from 255 at index 36 to 6 at index 37.
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] = Byte(i * 7 + 3);
}

void SimulatedRadio::setBand(unsigned lowMHz, unsigned highMHz)
{
    m_lowMHz = lowMHz;
    m_highMHz = highMHz;
}

Bytes SimulatedRadio::ownIdentity() const
{
    // Band limits go low byte first: 440 is 0x01B8 and is sent as B8 01.
    return {0x52, Byte(m_lowMHz & 0xFF), Byte(m_lowMHz >> 8), Byte(m_highMHz & 0xFF),
            Byte(m_highMHz >> 8), 0x00, 0x30, 0x00, 0x00};
}

bool SimulatedRadio::answering() const
{
    // The current block is already counted here, so a limit of 2 answers blocks 1 and 2 and
    // ignores block 3. An ignored write also leaves the memory unchanged.
    return !behaviour.silent && (behaviour.answeredBlocks < 0 || m_blocks <= behaviour.answeredBlocks);
}

std::vector<SimulatedRadio::Reply> SimulatedRadio::receive(const Byte* data, std::size_t n)
{
    m_pending.insert(m_pending.end(), data, data + n);
    std::vector<Reply> out;
    parse(out);
    return out;
}

void SimulatedRadio::parse(std::vector<Reply>& out)
{
    static const Bytes readCmd = {'r', 'E', 'A', 'D'};
    static const Bytes writeCmd = {'w', 'R', 'I', 'T', 'E'};
    // Callers must check that n bytes are pending before they call this.
    auto take = [this](std::size_t n) {
        Bytes f(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(n));
        m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(n));
        m_frames.push_back(f);
        return f;
    };
    auto reply = [&](Bytes b, std::chrono::milliseconds d) {
        if (!behaviour.silent)
            out.push_back({std::move(b), d});
    };

    for (;;) {
        if (m_pending.empty())
            return;
        if (m_mode == Mode::Idle) {
            const Bytes* cmd = m_pending[0] == 'r' ? &readCmd : m_pending[0] == 'w' ? &writeCmd : nullptr;
            if (!cmd) {
                m_pending.erase(m_pending.begin());   // noise, or the tail of an abort frame
                continue;
            }
            if (m_pending.size() < cmd->size())
                return;
            if (!std::equal(cmd->begin(), cmd->end(), m_pending.begin())) {
                // Dropping a single byte lets a command that starts inside the mismatch still be
                // found: "rrEAD" loses its first r and then matches.
                m_pending.erase(m_pending.begin());
                continue;
            }
            take(cmd->size());
            // Block count and end flag restart with each command, while m_frames keeps growing
            // across sessions.
            m_blocks = 0;
            m_endSeen = false;
            if (cmd == &readCmd) {
                m_mode = Mode::Read;
                reply({behaviour.readAck}, behaviour.replyDelay);
            } else {
                m_mode = Mode::Write;
                reply(behaviour.identity ? *behaviour.identity : ownIdentity(), behaviour.replyDelay);
            }
            continue;
        }
        if (m_pending[0] != kFrameStart) {
            m_pending.erase(m_pending.begin());
            continue;
        }
        // A write frame carries 8 data bytes after its 4-byte head. The end frame is recognised
        // only after this length check, so in Write mode it too must be 12 bytes long.
        const std::size_t need = m_mode == Mode::Read ? 4 : 12;
        if (m_pending.size() < need)
            return;
        Bytes f = take(need);
        // This must be tested before the address is masked, since 0xAAAA would become 0x2AA, a
        // valid block address.
        const bool end = f[1] == 0xAA && f[2] == 0xAA && f[3] == 0xAA;
        if (end) {
            m_endSeen = true;
            if (m_mode == Mode::Write)
                reply(behaviour.finalReply, behaviour.finalReplyDelay);
            m_mode = Mode::Idle;
            continue;
        }
        const unsigned address = (unsigned(f[1]) << 8 | f[2]) & 0x3FF;
        ++m_blocks;
        if (!answering())
            continue;
        if (m_mode == Mode::Read) {
            Bytes r = {kFrameStart, f[1], f[2], 0x08};
            // A block near the end may run past the memory: at 0x3FC the reply has four stored
            // bytes and then four zeros. Writes drop the excess.
            for (unsigned j = 0; j < 8; ++j)
                r.push_back(address + j < memory.size() ? memory[address + j] : 0);
            if (behaviour.alterBlockReply)
                r = behaviour.alterBlockReply(address, std::move(r));
            reply(std::move(r), behaviour.blockReplyDelay.value_or(behaviour.replyDelay));
        } else {
            for (unsigned j = 0; j < 8 && address + j < memory.size(); ++j)
                memory[address + j] = f[4 + j];
            reply({behaviour.blockAck}, behaviour.blockReplyDelay.value_or(behaviour.replyDelay));
        }
    }
}

std::array<Byte, 1024> memoryFromImage(const CodeplanImage& im)
{
    // Starts zeroed, so addresses that no part of the image covers read as 0.
    std::array<Byte, 1024> m{};
    for (std::size_t c = 0; c < 16; ++c)
        for (std::size_t b = 0; b < 16; ++b)
            m[16 * c + b] = im.m_ChannelTable(c, b);
    std::copy(im.m_GlobalSettings.begin(), im.m_GlobalSettings.end(), m.begin() + 0x100);
    std::copy(im.m_KeyProgram.begin(), im.m_KeyProgram.end(), m.begin() + 0x110);
    std::copy(im.m_PttIDs.begin(), im.m_PttIDs.end(), m.begin() + 0x130);
    std::copy(im.m_EmergencyANI.begin(), im.m_EmergencyANI.end(), m.begin() + 0x140);
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t i = 0; i < 8; ++i)
            m[0x180 + 8 * r + i] = im.m_TwoToneTimes(r, i);
    std::copy(im.m_AutoResetFiveTone.begin(), im.m_AutoResetFiveTone.end(), m.begin() + 0x1C0);
    std::copy(im.m_ToneFrequencies.begin(), im.m_ToneFrequencies.end(), m.begin() + 0x1C8);
    std::copy(im.m_RadioID.begin(), im.m_RadioID.end(), m.begin() + 0x1F0);
    std::copy(im.gLastProgrammingTime.begin(), im.gLastProgrammingTime.end(), m.begin() + 0x200);
    // 240 bytes from 0x210 end just below 0x300, where the five-tone codes begin; a shorter source
    // leaves zeros.
    for (std::size_t i = 0; i < 240 && i < im.m_EmbeddedInfo.size(); ++i)
        m[0x210 + i] = im.m_EmbeddedInfo[i];
    for (std::size_t p = 0; p < 8; ++p)
        for (std::size_t b = 0; b < 16; ++b)
            m[0x300 + 16 * p + b] = im.m_FiveToneCodes(p, b);
    std::copy(im.m_BandLimits.begin(), im.m_BandLimits.end(), m.begin() + 0x3F0);
    std::copy(im.m_RadioVersion.begin(), im.m_RadioVersion.end(), m.begin() + 0x3F8);
    return m;
}

} // namespace vandrel::test
