#pragma once
// The 2-tone table of the function view: the grid gridTTS in fraTTS, edited
// in place with the frequency box txtTTSFreq and the duration list cmbTTST.
// The grid's cell texts are the editing model: the decoder fills them, the
// encoder and the 2-tone report read them.
//
// The function panels derive from this class, so the main window, the
// codec and the reports reach the grid and its editors through the panels
// as they reach the other function-view controls.

#include "editors/editor_host.h"

#include <QString>

#include <memory>

class QComboBox;
class QEvent;
class QGroupBox;
class QLineEdit;
class QObject;
class QTableWidget;
class QWidget;

namespace vandrel {

class TwoToneTable {
public:
    TwoToneTable(EditorHost& host, QGroupBox* fraTTS);
    virtual ~TwoToneTable();
    TwoToneTable(const TwoToneTable&) = delete;
    TwoToneTable& operator=(const TwoToneTable&) = delete;

    // --- Window set-up ---
    // cmbTTST, "0.1" .. "10.0".
    void buildDurationList();
    void InitTTSGrid();
    static int GetTTSCellIndex(int row, int col) { return row * 7 + col; }

    // Image -> rows 1..8.
    void DecodeTwoToneTable(const CodeplanImage& image);

    // Hides both editors without committing them when enable is false, then
    // enables or disables the grid and its frame.
    void EnableTTSTable(bool enable);

    // CloseCellEditors: commits and hides an open frequency editor, hides the
    // duration list.
    void closeTwoToneEditors();
    // File > Close: hides the frequency editor without committing it.
    void hideFrequencyEditor();
    bool frequencyEditorOpen() const;

    // Edit > Copy and Edit > Paste for the frequency editor; false when it
    // is not shown. Neither commits or closes it.
    bool mnuEditCopy_Click();
    bool mnuEditPaste_Click();

    // --- Handlers ---
    // x, y in twips within the grid.
    void gridTTS_MouseUp(int x, int y);
    void gridTTS_KeyPress(QChar c);
    void txtTTSFreq_KeyDown(int keyCode);
    // Returns whether the typed character reaches the box.
    bool txtTTSFreq_KeyPress(QChar c);
    void txtTTSFreq_Validate();
    void txtTTSFreq_Click();
    void cmbTTST_Click();

    // --- Controls (children of fraTTS) ---
    QTableWidget* gridTTS = nullptr;
    QLineEdit* txtTTSFreq = nullptr;
    QComboBox* cmbTTST = nullptr;

protected:
    // Creates the grid and its editors in fraTTS; the panels call it in the
    // order they build their frames, which is the order of the focus chain.
    void buildTwoToneFrame();

private:
    class Events;
    friend class Events;

    bool filter(QObject* watched, QEvent* event);
    void openCellEditor();
    void placeEditorOverCurrentCell(QWidget* editor);
    void frequencyInvalid();

    EditorHost& m_ttsHost;
    QGroupBox* m_fraTTS;
    // The grid's viewport, kept so that the event filter never calls into a
    // grid that is being destroyed.
    QWidget* m_ttsViewport = nullptr;
    std::unique_ptr<Events> m_events;
    bool m_frequencyOpen = false;
};

} // namespace vandrel
