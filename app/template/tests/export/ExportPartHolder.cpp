// Test-only: a copy of the program in the middle of an export, as the export dialog starts one: it
// makes the export's part file for the target it is given, writes into it and says its path on a
// line; then it holds the file until its input ends (it ends as an export that was cancelled) or
// the test kills it (it ends as a program killed while it exports).
#include "CTNExportPartFile.h"
#include "TNWriteFailure.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("ZelVan"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarnelo"));
    if (argc != 2)
        return 2;
    CTNExportPartFile part;
    STNWriteFailure failure;
    if (!part.create(QString::fromLocal8Bit(argv[1]), &failure))
        return 1;
    QFile written(part.path());
    if (!written.open(QIODevice::Append) || written.write("partial") != 7)
        return 1;
    written.close();
    std::printf("%s\n", part.path().toLocal8Bit().constData());
    std::fflush(stdout);
    char byte = 0;
    while (::read(STDIN_FILENO, &byte, 1) > 0) { }
    return 0;
}
