#pragma once
// What the editors need of the main window. The main window implements it;
// tests use a small fake. Add a method here as virtual with a harmless
// default so that every implementation keeps compiling.

#include "image/codeplan_image.h"

namespace vandrel {

class EditorHost {
public:
    virtual ~EditorHost() = default;
    virtual CodeplanImage& image() = 0;
    // DataChanged := true, DataSaved := false.
    virtual void markModified() = 0;
    // Commits and hides any open in-place cell editor and moves the focus to
    // the window's focus button.
    virtual void closeCellEditors() {}
    // List position of the Select Call box cboRadio(0): 0 "TTS", 1 "5 Tone".
    // Without the box, the system the image holds.
    virtual int selectCallPosition() { return (image().m_GlobalSettings[2] & 0x80) ? 0 : 1; }
    // The Select Call list now holds mode (0 TTS, 1 5 Tone, -1 none): the
    // channel grid's ResetSelCallCells runs (it acts only when mode differs
    // from m_SelCallMode), then m_SelCallMode := mode.
    virtual void selCallModeChanged(int /*mode*/) {}
};

} // namespace vandrel
