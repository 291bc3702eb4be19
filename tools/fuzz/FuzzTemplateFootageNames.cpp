// Reads arbitrary bytes as a web footage's address, its playlist's path and a ratio name, split at
// the first two newlines, and names the gathered file as the template export does: the suffix is
// only ever letters and digits, the name one entry that ends in it, and the path of the file inside
// the work folder or none.
#include "TNTemplateFootageFiles.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

const QTemporaryDir* g_workFolder = nullptr;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static const QTemporaryDir folder;
    require(folder.isValid());
    g_workFolder = &folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char*>(data), int(size)).split('\n');
    const QString address = QString::fromUtf8(parts.value(0));
    const QString playlist = QString::fromUtf8(parts.value(1));
    const QString ratio = QString::fromUtf8(parts.value(2));

    const QString suffix = plainAddressSuffix(address);
    for (const QChar c : suffix)
        require(c.unicode() < 128 && c.isLetterOrNumber());
    if (suffix.isEmpty())
        return 0;
    QMap<QString, int> counts;
    QSet<QString> used;
    for (int use = 0; use < 3; ++use) {
        const QString name = templateFootageName(playlist, ratio, suffix, counts, used);
        if (name.isEmpty())
            continue;
        require(name.endsWith(QLatin1Char('.') + suffix));
        const QString path = fileInsideFolder(g_workFolder->path(), name);
        if (path.isEmpty())
            continue;
        require(!name.contains(QLatin1Char('/')));
        require(QDir::cleanPath(path) == g_workFolder->path() + QLatin1Char('/') + name);
    }
    return 0;
}
