// The widgets of these tests need one QApplication.
#include <QApplication>
#include <gtest/gtest.h>

namespace {

class FunctionQtEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        // A platform already set in the environment wins, and the default has to be in place
        // before QApplication is constructed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps a reference to argc and the argv pointer for its whole life, so these
        // must outlive SetUp().
        static int argc = 1;
        static char name[] = "editors_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }
};

const testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new FunctionQtEnvironment);

} // namespace
