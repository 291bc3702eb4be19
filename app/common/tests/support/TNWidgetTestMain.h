#pragma once

#include <QApplication>

#include <functional>
#include <memory>

// Runs a widget test binary's tests the way every application test binary sets up: HOME, the XDG
// folders (the runtime folder too), the temporary folder and Mesa's shader cache point at a folder
// of the run's own; Qt runs offscreen unless the binary's launcher chose a platform (xcb under
// xvfb-run, over EGL as the program does); the application object is made by makeApplication,
// named as the program names itself, with the Fusion style.
int runWidgetTests(
    int argc, char** argv, const std::function<std::unique_ptr<QApplication>(int& argc, char** argv)>& makeApplication);
