/*
 * Turns the menu colours and font held by cNeoCaption into a Qt style sheet and puts it on a
 * window's menu bar; both must be set before Attach, which reads them once.
 */
#include "app/caption_skin.h"

#include <QMainWindow>
#include <QMenuBar>

namespace vandrel {

namespace {
QString rgb(const QColor& c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}
} // namespace

QString cNeoCaption::menuStyleSheet() const
{
    // The font needs a size in points, because pointSizeF gives -1 for one set in pixels.
    const QString font = QStringLiteral("font-family: \"%1\"; font-size: %2pt;")
                             .arg(MenuFont.family())
                             .arg(MenuFont.pointSizeF());
    return QStringLiteral("QMenuBar { background-color: %1; color: %2; %3 }\n"
                          "QMenuBar:!active { color: %4; }\n"
                          "QMenuBar::item { background: transparent; }\n"
                          "QMenuBar::item:selected { color: %5; }\n")
        .arg(rgb(MenuBackgroundColor), rgb(ActiveMenuColor), font, rgb(InActiveMenuColor),
             rgb(ActiveMenuColorOver));
}

void cNeoCaption::Attach(QMainWindow* form, const QPixmap*, const QPixmap*, int, int, int, int, int,
                         int)
{
    // Without a window nothing is styled and attached() keeps its value.
    if (!form)
        return;
    form->menuBar()->setStyleSheet(menuStyleSheet());
    m_attached = true;
}

} // namespace vandrel
