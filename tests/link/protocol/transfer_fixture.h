/*
 * Lets tests run whole transfers without hardware or real waiting. The link sends through the
 * port, the port hands the frames to the radio, and waits pass on the virtual clock. Calls to the
 * user interface end up in lists, so a test sets the radio's or port's behaviour, runs a transfer
 * on the image and compares the lists afterwards.
 */
#pragma once
// A RadioLink over the simulated port and radio, with a UI that records what
// the user would see.

#include "link/protocol/radio_link.h"
#include "support/core/simulated_port.h"
#include "support/core/simulated_radio.h"
#include "support/core/virtual_clock.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace vandrel::test {

struct ShownMessage {
    std::string text;
    std::string title;
    LinkIcon icon;
    bool question = false;
};

class RecordingUi : public TransferUi {
public:
    std::vector<std::string> events;      // in order: "busy", "idle", "progress ...", "value n", "close progress", "message ..."
    std::vector<ShownMessage> messages;
    std::vector<int> values;
    std::deque<bool> answers;             // for askYesNo; Yes when empty
    std::string caption = "Vandrel Programming Software";
    bool progressShown = false;
    int fileCloseEnabled = 0;
    std::vector<std::size_t> sentAtValue; // frames sent when each value was shown
    const SimulatedPort* port = nullptr;

    void setBusyCursor(bool busy) override { events.push_back(busy ? "busy" : "idle"); }
    void setCaption(const std::string& c) override { caption = c; }
    void enableFileClose() override { ++fileCloseEnabled; }
    void message(const std::string& text, const std::string& title, LinkIcon icon) override
    {
        messages.push_back({text, title, icon});
        events.push_back("message " + title);
    }
    // Questions share the list with plain messages, so messages.size() counts both. Prepared
    // answers are used up from the front.
    bool askYesNo(const std::string& text, const std::string& title) override
    {
        messages.push_back({text, title, LinkIcon::Exclamation, true});
        events.push_back("ask " + title);
        bool a = answers.empty() ? true : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return a;
    }
    void openProgress(const std::string& windowCaption, const std::string& label, int maximum) override
    {
        progressShown = true;
        events.push_back("progress " + windowCaption + "|" + label + "|" + std::to_string(maximum));
    }
    // Values stay out of events, which keeps the exact event lists free of an entry for each
    // block. Without a port, sentAtValue stays empty.
    void setProgress(int value) override
    {
        values.push_back(value);
        if (port)
            sentAtValue.push_back(port->sent.size());
    }
    void closeProgress() override
    {
        // Closing a window that is not shown leaves no event, so repeated calls do not disturb the
        // lists.
        if (progressShown)
            events.push_back("close progress");
        progressShown = false;
    }
};

class TransferTest : public ::testing::Test {
protected:
    TransferTest() : port(clock, radio), link(port, clock, ui) { ui.port = &port; }

    int count(const Bytes& frame) const
    {
        int n = 0;
        for (const auto& f : port.sent)
            n += f == frame;
        return n;
    }

    // Members are built in this order, so the clock and radio must come before the port, and the
    // port and ui before the link that is given them.
    VirtualClock clock;
    SimulatedRadio radio;
    SimulatedPort port;
    RecordingUi ui;
    RadioLink link;
    CodeplanImage image;
};

} // namespace vandrel::test
