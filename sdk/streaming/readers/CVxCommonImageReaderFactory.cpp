/*
 * Checks the arguments, lets the owned factory build the concrete reader and wraps it in an
 * interface object that holds a reference back to this factory. The free function at the end
 * builds such a factory over the Qt-based one with the given size limit.
 */
#include "CVxCommonImageReaderFactory_p.h"

#include "CVxCommonImageReader_p.h"
#include "CVxImageReaderFactoryQt_p.h"
#include "VxCreateCommonImageReaderFactory.h"

#include <new>

CVxCommonImageReaderFactory::CVxCommonImageReaderFactory(std::unique_ptr<CVxImageReaderFactory> factory)
    : m_factory(std::move(factory))
{
}

CVxCommonImageReaderFactory::~CVxCommonImageReaderFactory() = default;

VxResult CVxCommonImageReaderFactory::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxImageFileReaderFactory))
        return VxGetInterface(static_cast<IVxImageFileReaderFactory*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxCommonImageReaderFactory::createReader(const CVxString& path, unsigned flags, IVxImageFileReader** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    if (path.isEmpty())
        return VxResultInvalidArgument;
    // Just the two low bits of flags get through: 6 is passed on as 2.
    std::unique_ptr<CVxImageReader> reader = m_factory->createCheckedImageReader(path, int(flags & 3), CVxByteArray());
    if (!reader)
        return VxResultFailure;
    *out = new CVxCommonImageReader(this, std::move(reader));
    return VxResultSuccess;
}

VxResult VxCreateCommonImageReaderFactory(int maxImageSize, IVxImageFileReaderFactory** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    // The nothrow form returns null when memory runs out, which the check below turns into
    // VxResultFailure.
    auto factory = std::unique_ptr<CVxImageReaderFactory>(new (std::nothrow) CVxImageReaderFactoryQt(maxImageSize));
    if (!factory)
        return VxResultFailure;
    *out = new CVxCommonImageReaderFactory(std::move(factory));
    return VxResultSuccess;
}
