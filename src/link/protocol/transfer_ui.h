#pragma once
// What the transfers need of the user interface and of the editors. The Qt
// side implements it over the main window; protocol tests record it.

#include "image/codeplan_image.h"

#include <array>
#include <functional>
#include <string>

namespace vandrel {

enum class LinkIcon { None, Exclamation, Critical };

class TransferUi {
public:
    virtual ~TransferUi() = default;

    // Main window.
    virtual void closeCellEditors() {}
    virtual void repaintMainWindow() {}
    virtual void setBusyCursor(bool busy) = 0;     // hourglass on / default pointer
    virtual void setCaption(const std::string& caption) = 0;
    virtual void enableFileClose() {}

    // Messages with one OK button; a question with Yes and No (exclamation icon).
    virtual void message(const std::string& text, const std::string& title, LinkIcon icon) = 0;
    virtual bool askYesNo(const std::string& text, const std::string& title) = 0;

    // The progress window: created and shown modeless with its window caption,
    // label text (PrgCaption) and bar maximum; PrgValue followed by PrgChange;
    // an explicit repaint; unloaded. closeProgress() does nothing when none is shown.
    virtual void openProgress(const std::string& windowCaption, const std::string& label, int maximum) = 0;
    virtual void setProgress(int value) = 0;
    virtual void repaintProgress() {}
    virtual void closeProgress() = 0;
};

// Hooks into the editors, wired by the main window. A decode that throws is
// the Read's display failure; an encode is expected never to fail.
struct EditorHooks {
    std::function<void()> decodeImageToControls;
    std::function<void()> encodeControlsToImage;
    // Writes the 14 digits of the local date and time and two zero bytes;
    // MakeTimestampID with the local time when empty.
    std::function<void(std::array<Byte, 16>&)> makeTimestamp;
};

} // namespace vandrel
