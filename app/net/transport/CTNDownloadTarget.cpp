#include "CTNDownloadTarget_p.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("CTNHTTPSynchronization", text);
}

} // namespace

CTNDownloadTarget::CTNDownloadTarget(const QString& targetPath)
    : m_targetPath(targetPath)
    , m_file(temporaryPathFor(targetPath))
{
}

CTNDownloadTarget::~CTNDownloadTarget()
{
    if (!m_committed)
        discard();
}

QString CTNDownloadTarget::temporaryPathFor(const QString& targetPath)
{
    const QFileInfo target(targetPath);
    return target.path() + QLatin1Char('/') + target.completeBaseName() + QLatin1String("_temp.") + target.suffix();
}

bool CTNDownloadTarget::open()
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(translated("Failed to open file [%1]").arg(m_file.fileName()));
    return true;
}

bool CTNDownloadTarget::write(const char* data, qint64 size)
{
    if (m_file.write(data, size) != size)
        return fail(translated("Failed to write file [%1]").arg(m_file.fileName()));
    return true;
}

bool CTNDownloadTarget::commit()
{
    const QString temporary = m_file.fileName();
    if (!m_file.flush())
        return fail(translated("Failed to write file [%1]").arg(temporary));
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        return fail(translated("Failed to write file [%1]").arg(temporary));
    // rename(2) replaces the target at once, so that no reader ever sees it missing or half written.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(m_targetPath).constData()) != 0)
        return fail(translated("Failed to move [%1] to [%2]").arg(temporary, m_targetPath));
    m_committed = true;
    return true;
}

void CTNDownloadTarget::discard()
{
    m_file.close();
    QFile::remove(m_file.fileName());
}

bool CTNDownloadTarget::fail(const QString& text)
{
    m_errorText = text;
    return false;
}
