#include "app/main_window.h"
#include "app/start_up.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    vandrel::SystemStartClock clock;
    auto window = vandrel::Main(QCoreApplication::applicationDirPath(), clock);
    return app.exec();
}
