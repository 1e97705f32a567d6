#pragma once
// The embedded-information editor "Embedded Information" and its menu
// command (Embedded Information > Embedded Info..., F2).
//
// Wiring for the main window: call InitEmbedFontDefaults() once while the
// window loads, and for the menu command
//
//     mnuEmbed_Click(image, [this] { CloseCellEditors(); }, runModal);

#include "image/codeplan_image.h"
#include "reports/dialog_runner.h"
#include "reports/frm_embed_box.h"

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vandrel {

// Display font of the editor, kept for the run only.
extern QString gEmbedFontName;
extern std::int32_t gEmbedFontSize;
extern bool gEmbedFontBold;
extern bool gEmbedFontItalic;

// Arial 8 pt, neither bold nor italic.
void InitEmbedFontDefaults();

class frmEmbed : public QDialog {
    Q_OBJECT
public:
    // Loads the editor on embedData (the caller's m_EmbedData) and shows
    // lastProgrammingTime.
    frmEmbed(const std::array<Byte, 16>& lastProgrammingTime, const QString& embedData,
             QWidget* parent = nullptr);

    // True until OK is pressed.
    bool CancelPressed = true;
    // The text being edited. While the box holds the text as loaded, it is
    // the text as given, what follows a first zero included; after any
    // other edit it is the box's text alone.
    QString m_EmbedData;

    QPlainTextEdit* rtxtbEmbed = nullptr;
    QLabel* lblLastTime = nullptr;
    QPushButton* cmdFont = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void LoadEmbedDisplay();
    void rtxtbEmbed_Change();
    void cmdFont_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void warnLimit();

    EmbedTextBox* m_box = nullptr;
    std::array<Byte, 16> m_lastTime;
    QString m_loadedData;             // m_EmbedData as the editor got it
    EmbedTextBox::Pieces m_accepted;  // the box's characters as last accepted
    bool m_inChange = false;
};

// "YYYY-MM-DD, hh:mm:ss" from the 14 digit bytes of gLastProgrammingTime.
QString lastProgrammingTimeText(const std::array<Byte, 16>& stamp);

// The menu command: edits image.m_EmbeddedInfo in the editor; OK stores two
// bytes per character, Cancel and the close button leave the bytes alone.
// Nothing else changes (the codeplan is not marked modified).
void mnuEmbed_Click(CodeplanImage& image, const std::function<void()>& closeCellEditors,
                    const DialogRunner& runDialog = execDialog);

} // namespace vandrel
