// Unpacks arbitrary bytes as a downloaded package: whatever the archive says, nothing may appear
// beside the target folder, and a refused archive leaves no target folder behind.
#include "TNUnpackArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    const QString archive = dir.filePath("pack.zip");
    QFile file(archive);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();

    const bool unpacked = unpackArchive(archive, dir.filePath("target/pack"));

    const QStringList beside
        = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    const QStringList expected = unpacked ? QStringList({ "pack.zip", "target" }) : QStringList({ "pack.zip" });
    if (beside != expected)
        std::abort();
    if (unpacked
        && QDir(dir.filePath("target")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
            != QStringList({ "pack" }))
        std::abort();
    return 0;
}
