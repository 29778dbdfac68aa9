#include <QApplication>

#include <gtest/gtest.h>

// The desktop's services are reached as the program reaches them: from a widget application
// (Qt's own balloon is a widget) on the display and session bus the test runs on (see
// with_session.sh).
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
