// The application object of the benchmarks that drive windows.
#pragma once

#include <QApplication>

#include <memory>

namespace VeskBench {

// Offscreen unless QT_QPA_PLATFORM names a platform, named like the program.
inline std::unique_ptr<QApplication> MakeBenchApplication(int& argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName("Pellanor");
    return app;
}

} // namespace VeskBench
