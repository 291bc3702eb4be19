#pragma once

#include <QByteArray>
#include <QGuiApplication>

#include <memory>

// Fonts need an application; none is shown, so the minimal platform serves anywhere. Made once, on
// the first call.
inline void benchEnsureApplication()
{
    static std::unique_ptr<QGuiApplication> application = [] {
        qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
        static int argc = 1;
        static char name[] = "tarnelo_bench";
        static char* argv[] = { name, nullptr };
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}
