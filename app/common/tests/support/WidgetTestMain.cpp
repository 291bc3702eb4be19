// The main of widget test binaries that need no application object of their own.
#include "TNWidgetTestMain.h"

int main(int argc, char** argv)
{
    return runWidgetTests(
        argc, argv, [](int& count, char** arguments) { return std::make_unique<QApplication>(count, arguments); });
}
