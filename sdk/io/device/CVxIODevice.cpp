#include "CVxIODevice.h"

#include "CVxIODevice_p.h"
#include "CVxMessageLogger.h"

#include <algorithm>
#include <limits>
#include <utility>

CVxIODevicePrivate::~CVxIODevicePrivate() = default;

bool CVxIODevicePrivate::putChar(char c)
{
    return q->write(&c, 1) == 1;
}

bool CVxIODevicePrivate::isSequential()
{
    if (sequential == Sequential::Unknown)
        sequential = q->isSequential() ? Sequential::Yes : Sequential::No;
    return sequential == Sequential::Yes;
}

bool CVxIODevicePrivate::placeStorage()
{
    return isSequential() || storageInPlace() || q->seek(pos);
}

std::int64_t CVxIODevicePrivate::roomAfterPos()
{
    constexpr std::int64_t kLargestPos = std::numeric_limits<std::int64_t>::max();
    return isSequential() ? kLargestPos : kLargestPos - pos;
}

void CVxIODevicePrivate::advance(std::int64_t n)
{
    if (isSequential())
        return;
    pos += n;
    devicePos += n;
}

bool CVxIODevicePrivate::checkReadable() const
{
    if (q->isReadable())
        return true;
    CVxMessageLogger().warning(q->isOpen() ? "WriteOnly device" : "device not open");
    return false;
}

bool CVxIODevicePrivate::checkWritable() const
{
    if (q->isWritable())
        return true;
    CVxMessageLogger().warning(q->isOpen() ? "ReadOnly device" : "device not open");
    return false;
}

bool CVxIODevicePrivate::checkSize(std::int64_t size)
{
    if (size >= 0)
        return true;
    CVxMessageLogger().warning("Called with maxSize < 0");
    return false;
}

CVxIODevice::CVxIODevice(std::unique_ptr<CVxIODevicePrivate> state)
    : d_ptr(std::move(state))
{
    d_ptr->q = this;
}

CVxIODevice::~CVxIODevice() = default;

bool CVxIODevice::isSequential() const
{
    return false;
}

bool CVxIODevice::open(OpenMode mode)
{
    d_ptr->openMode = mode;
    d_ptr->sequential = CVxIODevicePrivate::Sequential::Unknown;
    d_ptr->pos = (mode & Append) ? size() : 0;
    d_ptr->errorString = CVxString();
    return true;
}

void CVxIODevice::close()
{
    if (!isOpen())
        return;
    d_ptr->openMode = NotOpen;
    d_ptr->pos = 0;
}

std::int64_t CVxIODevice::pos() const
{
    return d_ptr->pos;
}

std::int64_t CVxIODevice::size() const
{
    return d_ptr->isSequential() ? bytesAvailable() : 0;
}

bool CVxIODevice::seek(std::int64_t pos)
{
    if (d_ptr->isSequential()) {
        CVxMessageLogger().warning("Cannot call seek on a sequential device");
        return false;
    }
    if (!isOpen()) {
        CVxMessageLogger().warning("The device is not open");
        return false;
    }
    if (pos < 0) {
        CVxMessageLogger().warning("CVxIODevice::seek: Invalid pos: %lld", static_cast<long long>(pos));
        return false;
    }
    d_ptr->pos = pos;
    d_ptr->devicePos = pos;
    return true;
}

bool CVxIODevice::atEnd() const
{
    return !isOpen() || bytesAvailable() == 0;
}

bool CVxIODevice::reset()
{
    return seek(0);
}

std::int64_t CVxIODevice::bytesAvailable() const
{
    if (d_ptr->isSequential())
        return 0;
    return std::max<std::int64_t>(size() - d_ptr->pos, 0);
}

bool CVxIODevice::isOpen() const
{
    return d_ptr->openMode != NotOpen;
}

bool CVxIODevice::isReadable() const
{
    return (d_ptr->openMode & ReadOnly) != 0;
}

bool CVxIODevice::isWritable() const
{
    return (d_ptr->openMode & WriteOnly) != 0;
}

CVxIODevice::OpenMode CVxIODevice::openMode() const
{
    return d_ptr->openMode;
}

CVxString CVxIODevice::errorString() const
{
    if (d_ptr->errorString.isEmpty())
        return CVxString("Unknown error");
    return d_ptr->errorString;
}

void CVxIODevice::setErrorString(const CVxString& text)
{
    d_ptr->errorString = text;
}
