// The shell's widget tests run under the program's own application object.
#include "CTNGlobalApp.h"
#include "TNWidgetTestMain.h"

int main(int argc, char** argv)
{
    // As the program does: on a display, the live windows' contexts share the engine's frames.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return runWidgetTests(
        argc, argv, [](int& count, char** arguments) { return std::make_unique<CTNGlobalApp>(count, arguments); });
}
