#include "CTNExportPartFile.h"

#include "CVxMessageLogger.h"
#include "TNExportPartRecords_p.h"
#include "TNWriteFailure.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names tried before the folder counts as one that takes no new file.
constexpr int kNameAttempts = 16;
constexpr int kRandomLetters = 8;

// When each export of this program that runs now made its file.
std::multiset<std::int64_t>& runningExports()
{
    static std::multiset<std::int64_t> made;
    return made;
}

QString randomLetters()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString text;
    for (int i = 0; i < kRandomLetters; ++i)
        text.append(QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))]));
    return text;
}

bool hasPartFileName(const QString& path)
{
    static const QRegularExpression name(
        QStringLiteral("^tarnelo-export-[A-Za-z0-9]{%1}\\.part\\.[A-Za-z0-9]+$").arg(kRandomLetters));
    return name.match(QFileInfo(path).fileName()).hasMatch();
}

bool isFileOf(const struct stat& status, const STNExportPartRecord& record)
{
    return S_ISREG(status.st_mode) && std::uint64_t(status.st_dev) == record.device
        && std::uint64_t(status.st_ino) == record.inode;
}

// Removes the recorded file when it is still the one made and no export holds it; true when it
// went.
bool removeIfUnheld(const STNExportPartRecord& record)
{
    const QByteArray name = QFile::encodeName(record.path);
    const int file = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat status { };
    bool removed = false;
    if (::flock(file, LOCK_EX | LOCK_NB) == 0 && ::fstat(file, &status) == 0 && isFileOf(status, record)) {
        removed = ::unlink(name.constData()) == 0;
        if (!removed)
            CVxMessageLogger().error(
                "cannot remove the unfinished export %s: %s", name.constData(), std::strerror(errno));
    }
    ::close(file);
    return removed;
}

} // namespace

CTNExportPartFile::~CTNExportPartFile()
{
    remove();
    release();
}

bool CTNExportPartFile::create(const QString& targetPath, STNWriteFailure* failure)
{
    remove();
    release();
    // A link is followed, as a writer that opens it would: the file it leads to is replaced, and
    // the link stays.
    QFileInfo target(targetPath);
    if (target.isSymLink())
        target.setFile(target.canonicalFilePath().isEmpty() ? target.symLinkTarget() : target.canonicalFilePath());
    const QString folder = target.absolutePath();
    QString lastError;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString path = folder + QStringLiteral("/tarnelo-export-") + randomLetters() + QStringLiteral(".part.")
            + target.suffix();
        // Made by this call and by no one else: it cannot be a file of the user's.
        const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file >= 0) {
            struct stat status { };
            ::fstat(file, &status);
            ::flock(file, LOCK_EX | LOCK_NB);
            m_lock = file;
            m_target = target.absoluteFilePath();
            m_path = path;
            m_madeMs = QDateTime::currentMSecsSinceEpoch();
            runningExports().insert(m_madeMs);
            writeExportPartRecord({ path, std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), m_madeMs });
            return true;
        }
        const int error = errno;
        lastError = QString::fromLocal8Bit(std::strerror(error));
        if (error == EEXIST)
            continue;
        break;
    }
    CVxMessageLogger().error(
        "cannot make the export's file in %s: %s", folder.toUtf8().constData(), lastError.toUtf8().constData());
    *failure = lookAtFailedWrite(folder, 0, lastError);
    return false;
}

bool CTNExportPartFile::putInPlace(STNWriteFailure* failure)
{
    if (m_path.isEmpty())
        return false;
    // rename() replaces the target in one step, so that the user's name never names half a file.
    if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_target).constData()) == 0) {
        release();
        m_path.clear();
        return true;
    }
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    CVxMessageLogger().error("cannot put the export %s in place of %s: %s", m_path.toUtf8().constData(),
        m_target.toUtf8().constData(), reason.toUtf8().constData());
    *failure = lookAtFailedWrite(QFileInfo(m_target).absolutePath(), 0, reason);
    // The whole export is in it: it stays for the user, under its own name.
    m_target.clear();
    release();
    return false;
}

void CTNExportPartFile::remove()
{
    if (m_path.isEmpty() || m_target.isEmpty())
        return;
    if (QFile::exists(m_path) && !QFile::remove(m_path))
        CVxMessageLogger().error("cannot remove the unfinished export %s", m_path.toUtf8().constData());
    release();
    m_path.clear();
    m_target.clear();
}

void CTNExportPartFile::release()
{
    if (m_lock < 0)
        return;
    dropExportPartRecord(m_path);
    runningExports().erase(runningExports().find(m_madeMs));
    ::close(m_lock);
    m_lock = -1;
}

int CTNExportPartFile::removeUnfinished(const QString& folder)
{
    const QString cleanFolder = QDir::cleanPath(QDir(folder).absolutePath());
    const std::set<std::int64_t>::size_type running = runningExports().size();
    const std::int64_t madeBefore = running > 0 ? *runningExports().begin() : QDateTime::currentMSecsSinceEpoch() + 1;
    int removed = 0;
    for (const STNExportPartRecord& record : exportPartRecords()) {
        if (QFileInfo(record.path).absolutePath() != cleanFolder || !hasPartFileName(record.path))
            continue;
        struct stat status { };
        const bool there = ::lstat(QFile::encodeName(record.path).constData(), &status) == 0;
        if ((!there && (errno == ENOENT || errno == ENOTDIR)) || (there && !isFileOf(status, record))) {
            // Gone, or another file under its name now: nothing of that export is left to clear.
            dropExportPartRecord(record.path);
            continue;
        }
        if (!there)
            continue;
        if (record.madeMs >= madeBefore || !removeIfUnheld(record))
            continue;
        CVxMessageLogger().info("removed the unfinished export %s", record.path.toUtf8().constData());
        dropExportPartRecord(record.path);
        ++removed;
    }
    return removed;
}
