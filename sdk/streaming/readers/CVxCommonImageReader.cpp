/*
 * Forwards image reads and path queries to an owned reader, and keeps the factory that made it
 * referenced for as long as the object lives.
 */
#include "CVxCommonImageReader_p.h"

#include "CVxCommonImageReaderFactory_p.h"

CVxCommonImageReader::CVxCommonImageReader(CVxCommonImageReaderFactory* factory, std::unique_ptr<CVxImageReader> reader)
    : m_reader(std::move(reader))
{
    // This reference is the one m_factory gives back when the object is destroyed.
    factory->AddRef();
    m_factory.reset(factory);
}

CVxCommonImageReader::~CVxCommonImageReader() = default;

VxResult CVxCommonImageReader::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxImageFileReader))
        return VxGetInterface(static_cast<IVxImageFileReader*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxCommonImageReader::readImage(const SVxVideoSize& requestedSize, int rotation, IVxVideoFrame** out)
{
    const std::lock_guard<std::mutex> locked(m_lock);
    // The wrapped reader signals success with 0; every other value becomes VxResultFailure, so
    // callers cannot tell failures apart.
    return m_reader->readImage(requestedSize, rotation, out) == 0 ? VxResultSuccess : VxResultFailure;
}

VxResult CVxCommonImageReader::getFilePath(CVxString* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = m_reader->path();
    return VxResultSuccess;
}
