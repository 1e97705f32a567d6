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
};

} // namespace vandrel
