// One application object for the whole test program, offscreen unless told
// otherwise: the program's own, which shows exceptions from event handlers.
#include "platform/qt/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    QApplication::setApplicationName("Pellanor");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
