#include "TNUnpackArchive.h"

#include "TNSingleName.h"

#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <cstdio>
#include <sys/stat.h>
#include <vector>

namespace {

struct SArchiveEntry {
    QString path; // relative, without a trailing '/'
    bool directory = false;
    quint64 size = 0;
};

// What one run has added to the folder, so that a failure can take it back.
class CUnpackOutput {
public:
    explicit CUnpackOutput(QString root)
        : m_root(std::move(root))
    {
    }
    ~CUnpackOutput() { rollBack(); }

    // Makes the folders of a relative path one by one. An existing component must be a real folder:
    // a link there could lead the entries out of the root.
    bool makeFolders(const QString& relative)
    {
        QString path = m_root;
        for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            path += QLatin1Char('/') + part;
            const QFileInfo info(path);
            if (info.isSymLink())
                return false;
            if (info.isDir())
                continue;
            if (info.exists() || !QDir().mkdir(path))
                return false;
            m_createdFolders.push_back(path);
        }
        return true;
    }

    void addPendingFile(const QString& temporary, const QString& final) { m_pending.push_back({ temporary, final }); }

    // Gives every written file its own name; a name taken by a folder fails before any is renamed.
    bool commit()
    {
        for (const SPending& file : m_pending) {
            if (QFileInfo(file.final).isDir())
                return false;
        }
        for (SPending& file : m_pending) {
            if (std::rename(QFile::encodeName(file.temporary).constData(), QFile::encodeName(file.final).constData())
                != 0)
                return false;
            file.temporary.clear();
        }
        m_pending.clear();
        m_createdFolders.clear();
        return true;
    }

    const QString& root() const { return m_root; }

private:
    struct SPending {
        QString temporary;
        QString final;
    };

    void rollBack()
    {
        for (const SPending& file : m_pending) {
            if (!file.temporary.isEmpty())
                QFile::remove(file.temporary);
        }
        for (auto it = m_createdFolders.rbegin(); it != m_createdFolders.rend(); ++it)
            QDir().rmdir(*it);
    }

    QString m_root;
    std::vector<QString> m_createdFolders;
    std::vector<SPending> m_pending;
};

bool isLinkEntry(const QuaZipFileInfo64& info)
{
    return ((info.externalAttr >> 16) & S_IFMT) == S_IFLNK;
}

bool readEntryName(QString name, SArchiveEntry& entry)
{
    entry.directory = name.endsWith(QLatin1Char('/'));
    if (entry.directory)
        name.chop(1);
    if (name.isEmpty())
        return false;
    for (const QString& part : name.split(QLatin1Char('/'))) {
        if (!isSingleName(part))
            return false;
    }
    entry.path = name;
    return true;
}

// The end of the entry list; an archive without entries ends its list at once.
bool listEnded(const QuaZip& zip)
{
    const int error = zip.getZipError();
    return error == UNZ_OK || error == UNZ_END_OF_LIST_OF_FILE;
}

// Every entry, or none when one is refused. A path may be one file or a folder of other entries,
// never both.
bool listEntries(QuaZip& zip, std::vector<SArchiveEntry>& entries)
{
    QSet<QString> files;
    QSet<QString> folders;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        SArchiveEntry entry;
        if (!zip.getCurrentFileInfo(&info) || isLinkEntry(info) || info.isEncrypted()
            || !readEntryName(info.name, entry))
            return false;
        entry.size = info.uncompressedSize;
        if (entry.directory) {
            folders.insert(entry.path);
        } else {
            if (files.contains(entry.path))
                return false;
            files.insert(entry.path);
        }
        for (int slash = entry.path.lastIndexOf(QLatin1Char('/')); slash > 0;
             slash = entry.path.lastIndexOf(QLatin1Char('/'), slash - 1))
            folders.insert(entry.path.left(slash));
        entries.push_back(entry);
    }
    if (!listEnded(zip))
        return false;
    for (const QString& folder : folders) {
        if (files.contains(folder))
            return false;
    }
    return true;
}

// Copies the current entry into a new temporary file beside its target; the entry's CRC is
// checked as it closes.
bool writeEntry(QuaZip& zip, const SArchiveEntry& entry, CUnpackOutput& output)
{
    const int slash = entry.path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : entry.path.left(slash);
    if (!output.makeFolders(folder))
        return false;
    const QString final = output.root() + QLatin1Char('/') + entry.path;
    const QString finalFolder = QFileInfo(final).absolutePath();
    QTemporaryFile target(finalFolder + QLatin1String("/.unpack-XXXXXX"));
    target.setAutoRemove(false);
    if (!target.open())
        return false;
    output.addPendingFile(target.fileName(), final);

    QuaZipFile source(&zip);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 chunkSize = 256 * 1024;
    QByteArray buffer(int(chunkSize), Qt::Uninitialized);
    quint64 copied = 0;
    for (;;) {
        const qint64 read = source.read(buffer.data(), chunkSize);
        if (read < 0)
            return false;
        if (read == 0)
            break;
        copied += quint64(read);
        if (copied > entry.size || target.write(buffer.constData(), read) != read)
            return false;
    }
    source.close();
    if (source.getZipError() != UNZ_OK || copied != entry.size)
        return false;
    if (!target.flush())
        return false;
    target.close();
    return target.error() == QFileDevice::NoError;
}

// The folders of a path that do not exist yet, outermost first.
QStringList missingFolders(QString path)
{
    QStringList missing;
    while (!QFileInfo::exists(path)) {
        missing.prepend(path);
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    return missing;
}

bool unpackEntries(QuaZip& zip, const std::vector<SArchiveEntry>& entries, const QString& root)
{
    CUnpackOutput output(root);
    std::size_t index = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        if (index == entries.size())
            return false;
        const SArchiveEntry& entry = entries[index++];
        if (!(entry.directory ? output.makeFolders(entry.path) : writeEntry(zip, entry, output)))
            return false;
    }
    return listEnded(zip) && index == entries.size() && output.commit();
}

} // namespace

bool unpackArchive(const QString& archivePath, const QString& folder)
{
    if (!QFileInfo(archivePath).isFile() || folder.isEmpty())
        return false;
    QuaZip zip(archivePath);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    std::vector<SArchiveEntry> entries;
    if (!listEntries(zip, entries))
        return false;

    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const QStringList created = missingFolders(root);
    if (!QDir().mkpath(root))
        return false;
    if (unpackEntries(zip, entries, root))
        return true;
    for (auto it = created.crbegin(); it != created.crend(); ++it)
        QDir().rmdir(*it);
    return false;
}
