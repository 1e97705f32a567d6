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

inline constexpr int kEmbedTextLimit = 119;

class frmEmbed : public QDialog {
    Q_OBJECT
public:
    // Loads the editor on embedData (the caller's m_EmbedData) and shows
    // lastProgrammingTime.
    frmEmbed(const std::array<Byte, 16>& lastProgrammingTime, const QString& embedData,
             QWidget* parent = nullptr);

    // True until OK is pressed.
    bool CancelPressed = true;
    // The text being edited. The box cannot hold all of it (a lone carriage
    // return or line feed, what follows a zero), so every character the user
    // has not touched stays as it came; a line break typed is CR LF, as the
    // radio and the report take it.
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

    // Characters of m_EmbedData before the caret.
    int caretPosition() const;
    void setCaretPosition(int dataPosition);

private:
    // One entry per character of the box: the characters of the text it
    // stands for (CR LF, a lone CR or LF for a line break).
    using Pieces = std::vector<QString>;

    void setBoxText(const Pieces& pieces);
    void followBoxChange(int position, int removed, int added);
    QString boxRawText() const;
    void updateEmbedData();

    std::array<Byte, 16> m_lastTime;
    bool m_inChange = false;
    bool m_settingBox = false;
    Pieces m_pieces;        // the text as last accepted
    Pieces m_boxPieces;     // follows every change of the box
    QString m_boxText;      // the box's text that m_boxPieces stands for
    QString m_tail;         // from the first zero on, which the box cannot hold
    qsizetype m_areaChars = 120; // the whole text is cut to this, dropping only tail
};

// "YYYY-MM-DD, hh:mm:ss" from the 14 digit bytes of gLastProgrammingTime.
QString lastProgrammingTimeText(const std::array<Byte, 16>& stamp);

// The menu command: edits image.m_EmbeddedInfo in the editor; OK stores two
// bytes per character, Cancel and the close button leave the bytes alone.
// Nothing else changes (the codeplan is not marked modified).
void mnuEmbed_Click(CodeplanImage& image, const std::function<void()>& closeCellEditors,
                    const DialogRunner& runDialog = execDialog);

} // namespace vandrel
