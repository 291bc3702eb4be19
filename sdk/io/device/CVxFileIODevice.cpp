#include "CVxFileIODevice.h"

#include "CVxFileDevice.h"
#include "VxReadOnlyQtMode_p.h"

CVxFileIODevice::CVxFileIODevice(CVxFileDevice* file)
    : QIODevice(nullptr)
    , m_file(file)
{
}

CVxFileIODevice::~CVxFileIODevice() = default;

bool CVxFileIODevice::open(OpenMode mode)
{
    if (!m_file || !m_file->isOpen())
        return false;
    if (!VxAcceptReadOnlyQtMode(mode, "CVxFileIODevice"))
        return false;
    return QIODevice::open(mode);
}

qint64 CVxFileIODevice::size() const
{
    return m_file ? m_file->size() : 0;
}

bool CVxFileIODevice::seek(qint64 pos)
{
    return m_file && m_file->seek(pos) && QIODevice::seek(pos);
}

// Qt reads ahead, so the file reaches its end while the bytes Qt holds are still to be read.
bool CVxFileIODevice::atEnd() const
{
    return m_file && m_file->atEnd() && QIODevice::atEnd();
}

bool CVxFileIODevice::canReadLine() const
{
    return false;
}

qint64 CVxFileIODevice::readData(char* data, qint64 maxSize)
{
    return m_file ? m_file->read(data, maxSize) : 0;
}

qint64 CVxFileIODevice::writeData(const char*, qint64)
{
    return -1;
}
