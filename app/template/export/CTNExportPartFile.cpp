#include "CTNExportPartFile.h"

#include "CVxMessageLogger.h"
#include "TNWriteFailure.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Names tried before the folder counts as one that takes no new file.
constexpr int kNameAttempts = 16;

QString randomLetters()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString text;
    for (int i = 0; i < 8; ++i)
        text.append(QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))]));
    return text;
}

} // namespace

CTNExportPartFile::~CTNExportPartFile()
{
    remove();
}

bool CTNExportPartFile::create(const QString& targetPath, STNWriteFailure* failure)
{
    remove();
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
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file.close();
            m_target = target.absoluteFilePath();
            m_path = path;
            return true;
        }
        lastError = file.errorString();
        if (QFileInfo::exists(path))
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
        m_path.clear();
        return true;
    }
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    CVxMessageLogger().error("cannot put the export %s in place of %s: %s", m_path.toUtf8().constData(),
        m_target.toUtf8().constData(), reason.toUtf8().constData());
    *failure = lookAtFailedWrite(QFileInfo(m_target).absolutePath(), 0, reason);
    // The whole export is in it: it stays for the user, under its own name.
    m_target.clear();
    return false;
}

void CTNExportPartFile::remove()
{
    if (m_path.isEmpty() || m_target.isEmpty())
        return;
    if (QFile::exists(m_path) && !QFile::remove(m_path))
        CVxMessageLogger().error("cannot remove the unfinished export %s", m_path.toUtf8().constData());
    m_path.clear();
    m_target.clear();
}
