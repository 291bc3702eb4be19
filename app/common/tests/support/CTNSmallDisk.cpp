#include "CTNSmallDisk.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool CTNSmallDisk::mountable(QString* whyNot)
{
    if (geteuid() == 0)
        return true;
    *whyNot = QStringLiteral("not running as root: no small file system can be mounted");
    return false;
}

CTNSmallDisk::CTNSmallDisk(const QString& folder, std::int64_t bytes)
    : m_folder(QDir(folder).absolutePath())
{
    QDir().mkpath(m_folder);
    const QByteArray options = "size=" + QByteArray::number(qint64(bytes));
    m_mounted
        = mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData())
        == 0;
    if (!m_mounted)
        qWarning("cannot mount a tmpfs on %s: %s", qUtf8Printable(m_folder), std::strerror(errno));
}

CTNSmallDisk::~CTNSmallDisk()
{
    if (m_mounted)
        umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

bool CTNSmallDisk::fillLeaving(std::int64_t left)
{
    QFile filler(m_folder + QStringLiteral("/.filler"));
    if (!filler.open(QIODevice::Append))
        return false;
    const QByteArray block(4096, 'f');
    while (QStorageInfo(m_folder).bytesAvailable() >= left) {
        if (filler.write(block) != block.size() || !filler.flush())
            break;
    }
    return QStorageInfo(m_folder).bytesAvailable() < left;
}

bool CTNSmallDisk::setReadOnly(bool readOnly)
{
    const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
    return mount(nullptr, QFile::encodeName(m_folder).constData(), nullptr, flags, nullptr) == 0;
}
