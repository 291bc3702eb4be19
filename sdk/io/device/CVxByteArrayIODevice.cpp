#include "CVxByteArrayIODevice.h"

#include "VxReadOnlyQtMode_p.h"

#include <QMessageLogger>

#include <algorithm>
#include <cstring>

CVxByteArrayIODevice::CVxByteArrayIODevice(const CVxByteArray& data)
    : QIODevice(nullptr)
    , m_data(data)
{
}

CVxByteArrayIODevice::~CVxByteArrayIODevice() = default;

bool CVxByteArrayIODevice::open(OpenMode mode)
{
    if (!VxAcceptReadOnlyQtMode(mode, "CVxByteArrayIODevice"))
        return false;
    return QIODevice::open(mode | Unbuffered);
}

qint64 CVxByteArrayIODevice::size() const
{
    return m_data.size();
}

bool CVxByteArrayIODevice::seek(qint64 pos)
{
    if (pos < 0 || pos > m_data.size()) {
        // Reported cut to 32 bits, as the array counts its bytes.
        QMessageLogger(nullptr, 0, nullptr).warning("CVxByteArrayIODevice::seek: Invalid pos: %d", int(pos));
        return false;
    }
    return QIODevice::seek(pos);
}

bool CVxByteArrayIODevice::canReadLine() const
{
    if (!isOpen())
        return false;
    const qint64 at = pos();
    if (at < m_data.size() && std::memchr(m_data.constData() + at, '\n', size_t(m_data.size() - at)))
        return true;
    return QIODevice::canReadLine();
}

qint64 CVxByteArrayIODevice::readData(char* data, qint64 maxSize)
{
    const qint64 at = pos();
    const qint64 n = std::min(maxSize, qint64(m_data.size()) - at);
    if (n <= 0)
        return 0;
    std::memcpy(data, m_data.constData() + at, size_t(n));
    return n;
}

qint64 CVxByteArrayIODevice::writeData(const char*, qint64)
{
    return -1;
}
