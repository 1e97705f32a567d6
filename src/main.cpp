#include "app/main_window.h"
#include "app/start_up.h"

#include <QApplication>
#include <QFont>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Dialogs and message boxes that name no font of their own get the
    // controls' font rather than the desktop's.
    QFont controls(QStringLiteral("Arial"));
    controls.setPointSizeF(8.25);
    QApplication::setFont(controls);
    vandrel::SystemStartClock clock;
    auto window = vandrel::Main(QCoreApplication::applicationDirPath(), clock);
    return app.exec();
}
