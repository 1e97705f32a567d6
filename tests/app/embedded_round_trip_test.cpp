// Read Embedded Info, the editor's OK, Write Embedded Info: the radio gets
// back what it held, but for what the user typed.
#include "app_test_support.h"

#include "app/modal_runner.h"
#include "reports/frm_embed.h"
#include "support/core/simulated_port.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <algorithm>
#include <string_view>

namespace vandrel::test {
namespace {

using namespace std::literals;

// The text area starts at byte 528 and holds 240 bytes, which is 120 UTF-16 units, so it ends
// before byte 768 of the 1024.
constexpr std::size_t kTextArea = 0x210;
constexpr std::size_t kTextBytes = 240;

// Zeroes the whole area, then stores each unit low byte first: a line feed becomes 0A 00 and the
// unit DC00 becomes 00 DC. The text must fit in 120 units.
void putText(std::array<Byte, 1024>& memory, std::u16string_view text)
{
    std::fill_n(memory.begin() + kTextArea, kTextBytes, Byte{0});
    for (std::size_t i = 0; i < text.size(); ++i) {
        memory[kTextArea + 2 * i] = static_cast<Byte>(text[i] & 0xFF);
        memory[kTextArea + 2 * i + 1] = static_cast<Byte>(text[i] >> 8);
    }
}

std::vector<Byte> textArea(const std::array<Byte, 1024>& memory)
{
    return {memory.begin() + kTextArea, memory.begin() + kTextArea + kTextBytes};
}

class EmbeddedRoundTrip : public WindowTest {
protected:
    void TearDown() override
    {
        // The runner set in the test refers to that test's locals, so it has to go before anything
        // else can open a dialog.
        setModalRunner({});
        WindowTest::TearDown();
    }

    // The port is built from the clock and the radio, so both must be declared ahead of it.
    SimulatedRadio m_radio;
    VirtualClock m_clock;
    SimulatedPort m_port{m_clock, m_radio};
};

TEST_F(EmbeddedRoundTrip, RadioGetsBackWhatItHeldButForWhatWasTyped)
{
    struct Case { const char* name; std::u16string_view held; int caret; const char* typed; std::u16string_view written; };
    // The sv suffix keeps the full length, so the case with a zero inside has five units and does
    // not end at the zero. A caret of -1 leaves the editor untouched; 3 in "a\nb\rc" stands just
    // after the b.
    const Case cases[] = {
        {"a lone line feed", u"one\ntwo"sv, -1, "", u"one\ntwo"sv},
        {"a lone carriage return", u"one\rtwo\r"sv, -1, "", u"one\rtwo\r"sv},
        {"a no-break space", u"1\u00A0W"sv, -1, "", u"1\u00A0W"sv},
        {"an unpaired surrogate", u"x\xDC00y"sv, -1, "", u"x\xDC00y"sv},
        {"bytes after the first zero", u"ok\0\x7F\x7F"sv, -1, "", u"ok\0\x7F\x7F"sv},
        {"typed between a lone LF and a lone CR", u"a\nb\rc"sv, 3, "Z", u"a\nbZ\rc"sv},
        {"a line break typed", u"a\nb"sv, 1, "\r", u"a\r\n\nb"sv},
    };
    m_radio.setBand(440, 470);
    MainWindow& w = load();
    w.useRadioPort(m_port, m_clock);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putText(m_radio.memory, c.held);
        w.mnuReadEmbed->trigger();
        setModalRunner([&](QDialog& d) {
            auto* embed = qobject_cast<frmEmbed*>(&d);
            // Other dialogs that come through the runner are left alone and give back the result
            // they have.
            if (!embed)
                return d.result();
            embed->show();
            if (c.caret >= 0) {
                QTextCursor cursor = embed->rtxtbEmbed->textCursor();
                cursor.setPosition(c.caret);
                embed->rtxtbEmbed->setTextCursor(cursor);
                QTest::keyClicks(embed->rtxtbEmbed, QString::fromLatin1(c.typed));
            }
            QTest::mouseClick(embed->cmdOK, Qt::LeftButton);
            return d.result();
        });
        w.mnuEmbed->trigger();
        // The radio still holds the text that was read, so a write that did nothing would pass.
        // Filling with EE first means all 240 bytes must really be written, the zeros after the
        // text included.
        std::fill_n(m_radio.memory.begin() + kTextArea, kTextBytes, Byte{0xEE});
        w.mnuWriteEmbed->trigger();
        std::array<Byte, 1024> expected{};
        putText(expected, c.written);
        EXPECT_EQ(textArea(m_radio.memory), textArea(expected));
    }
}

} // namespace
} // namespace vandrel::test
