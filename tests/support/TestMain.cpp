#include <gtest/gtest.h>

#ifdef CHIMEWELL_TEST_WIDGETS
#include <QApplication>
#else
#include <QCoreApplication>
#endif

// Every test binary runs inside a Qt application object, as the program does.
int main(int argc, char **argv)
{
#ifdef CHIMEWELL_TEST_WIDGETS
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
