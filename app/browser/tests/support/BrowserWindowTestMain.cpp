// The main of the browser's window tests: Qt on the X display that xvfb-run gives, where drags run
// through the window system as a user's do (the offscreen platform ends every drag at once).
#include "TNWidgetTestMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    return runWidgetTests(
        argc, argv, [](int& count, char** arguments) { return std::make_unique<QApplication>(count, arguments); });
}
