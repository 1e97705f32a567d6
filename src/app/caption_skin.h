#pragma once
// The caption and menu-bar skin. The window manager draws the title bar and
// offers no way to colour it, so the caption colours and font are kept but
// only the menu bar is drawn in the skin's colours and font (a style sheet).

#include <QColor>
#include <QFont>
#include <QString>

class QMainWindow;
class QPixmap;

namespace vandrel {

class cNeoCaption {
public:
    QColor ActiveCaptionColor;
    QColor InActiveCaptionColor;
    QColor ActiveMenuColor;
    QColor ActiveMenuColorOver;
    QColor InActiveMenuColor;
    QColor MenuBackgroundColor;
    QFont CaptionFont;
    QFont MenuFont;

    // Applies the skin to the window's menu bar. The bitmaps and the button
    // measures belong to the title bar, which the window manager draws.
    void Attach(QMainWindow* form, const QPixmap* captionPicture, const QPixmap* borderPicture,
                int lButtonWidth, int lButtonHeight, int lActiveLeftEnd, int lActiveRightStart,
                int lActiveRightEnd, int lInactiveOffset);

    bool attached() const { return m_attached; }
    // The style sheet that Attach gives the menu bar.
    QString menuStyleSheet() const;

private:
    bool m_attached = false;
};

} // namespace vandrel
