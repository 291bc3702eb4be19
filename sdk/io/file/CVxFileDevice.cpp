#include "CVxFileDevice.h"

#include "CVxFileDevice_p.h"
#include "CVxGenericFileEngine.h"
#include "CVxMessageLogger.h"

CVxFileDevicePrivate::~CVxFileDevicePrivate() = default;

CVxAbstractFileEngine* CVxFileDevicePrivate::engine()
{
    if (!fileEngine)
        fileEngine = std::make_unique<CVxGenericFileEngine>();
    return fileEngine.get();
}

void CVxFileDevicePrivate::setError(CVxFileDevice::FileError code, const CVxString& text)
{
    error = code;
    errorString = text;
}

void CVxFileDevicePrivate::setErrorFromEngine(CVxFileDevice::FileError operationError)
{
    const CVxAbstractFileEngine* const e = engine();
    const CVxFileDevice::FileError code = e->error();
    setError(code == CVxFileDevice::UnspecifiedError ? operationError : code, e->errorString());
}

bool CVxFileDevicePrivate::flushPendingWrite()
{
    if (!lastWasWrite)
        return true;
    lastWasWrite = false;
    return fileDevice()->flush();
}

CVxFileDevice::CVxFileDevice(std::unique_ptr<CVxFileDevicePrivate> state)
    : CVxIODevice(std::move(state))
{
}

CVxFileDevice::~CVxFileDevice()
{
    close();
}

CVxFileDevicePrivate* CVxFileDevice::d_func() const
{
    return static_cast<CVxFileDevicePrivate*>(CVxIODevice::d_func());
}

bool CVxFileDevice::isSequential() const
{
    const CVxFileDevicePrivate* const d = d_func();
    return d->fileEngine && d->fileEngine->isSequential();
}

void CVxFileDevice::close()
{
    if (!isOpen())
        return;
    CVxFileDevicePrivate* const d = d_func();
    const bool flushed = flush();
    CVxIODevice::close();
    d->lastWasWrite = false;
    d->cachedSize = 0;
    const bool closed = d->engine()->close();
    if (!flushed)
        return;
    if (closed) {
        d->unsetError();
        return;
    }
    d->setError(d->engine()->error(), d->engine()->errorString());
}

std::int64_t CVxFileDevice::size() const
{
    CVxFileDevicePrivate* const d = d_func();
    if (!d->flushPendingWrite())
        return 0;
    d->cachedSize = d->engine()->size();
    return d->cachedSize;
}

bool CVxFileDevice::seek(std::int64_t pos)
{
    CVxFileDevicePrivate* const d = d_func();
    if (!isOpen()) {
        CVxMessageLogger().warning("CVxFileDevice::seek: IODevice is not open");
        return false;
    }
    if (!d->flushPendingWrite())
        return false;
    if (d->engine()->seek(pos) && CVxIODevice::seek(pos)) {
        d->unsetError();
        return true;
    }
    d->setErrorFromEngine(PositionError);
    return false;
}

bool CVxFileDevice::atEnd() const
{
    CVxFileDevicePrivate* const d = d_func();
    if (!isOpen())
        return true;
    if (!d->flushPendingWrite())
        return false;
    CVxAbstractFileEngine* const e = d->engine();
    if (e->supportsExtension(CVxAbstractFileEngine::AtEndExtension))
        return e->atEnd();
    if (pos() < d->cachedSize)
        return false;
    return bytesAvailable() == 0;
}

CVxString CVxFileDevice::fileName() const
{
    return CVxString();
}

bool CVxFileDevice::resize(std::int64_t size)
{
    CVxFileDevicePrivate* const d = d_func();
    if (!d->flushPendingWrite())
        return false;
    CVxAbstractFileEngine* const e = d->engine();
    if (isOpen() && size < e->pos())
        seek(size);
    if (e->setSize(size)) {
        d->unsetError();
        d->cachedSize = size;
        return true;
    }
    d->cachedSize = 0;
    d->setError(ResizeError, e->errorString());
    return false;
}

int CVxFileDevice::permissions() const
{
    return int(d_func()->engine()->fileFlags(CVxAbstractFileEngine::PermissionMask) & 0xFFFF);
}

bool CVxFileDevice::setPermissions(int permissions)
{
    CVxFileDevicePrivate* const d = d_func();
    if (d->engine()->setPermissions(std::uint32_t(permissions))) {
        d->unsetError();
        return true;
    }
    d->setError(PermissionsError, d->engine()->errorString());
    return false;
}

CVxFileDevice::FileError CVxFileDevice::error() const
{
    return d_func()->error;
}

void CVxFileDevice::unsetError()
{
    d_func()->unsetError();
}

bool CVxFileDevice::flush()
{
    CVxFileDevicePrivate* const d = d_func();
    if (!d->fileEngine) {
        CVxMessageLogger().warning("CVxFileDevice::flush: No file engine. Is IODevice open?");
        return false;
    }
    if (d->fileEngine->flush())
        return true;
    d->setErrorFromEngine(WriteError);
    return false;
}

std::int64_t CVxFileDevice::readData(char* data, std::int64_t maxSize)
{
    if (maxSize == 0)
        return 0;
    CVxFileDevicePrivate* const d = d_func();
    d->unsetError();
    if (!d->flushPendingWrite())
        return -1;
    const std::int64_t n = d->engine()->read(data, maxSize);
    if (n < 0)
        d->setErrorFromEngine(ReadError);
    if (n < maxSize)
        d->cachedSize = 0;
    return n;
}

// The engine's own line reader keeps "\r", so a Text device reads its lines through read(), which
// drops them. Lines read by the engine move the position here, as read() would.
std::int64_t CVxFileDevice::readLineData(char* data, std::int64_t maxSize)
{
    CVxFileDevicePrivate* const d = d_func();
    if (!d->fileEngine)
        return -1;
    if (!d->flushPendingWrite())
        return -1;
    std::int64_t n;
    if (d->fileEngine->supportsExtension(CVxAbstractFileEngine::FastReadLineExtension) && !(openMode() & Text)) {
        if (!d->placeStorage())
            return -1;
        n = d->fileEngine->readLine(data, maxSize);
        if (n > 0)
            d->advance(n);
    } else {
        n = CVxIODevice::readLineData(data, maxSize);
    }
    if (n < maxSize)
        d->cachedSize = 0;
    return n;
}

std::int64_t CVxFileDevice::writeData(const char* data, std::int64_t size)
{
    CVxFileDevicePrivate* const d = d_func();
    d->unsetError();
    d->lastWasWrite = true;
    const std::int64_t n = d->engine()->write(data, size);
    if (n < 0)
        d->setErrorFromEngine(WriteError);
    return n;
}
