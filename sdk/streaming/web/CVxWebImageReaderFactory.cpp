#include "CVxWebImageReaderFactory_p.h"

#include "CVxMessageLogger.h"
#include "CVxWebImageReader_p.h"
#include "SVxAVFileInfo.h"
#include "VxLoadWebAVFileInfo.h"

CVxWebImageReaderFactory::CVxWebImageReaderFactory(
    CVxWebReaderManager* manager, std::unique_ptr<CVxImageReaderFactory> imageReaderFactory)
    : m_manager(manager)
    , m_imageReaderFactory(std::move(imageReaderFactory))
{
}

CVxWebImageReaderFactory::~CVxWebImageReaderFactory() = default;

VxResult CVxWebImageReaderFactory::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxImageFileReaderFactory))
        return VxGetInterface(static_cast<IVxImageFileReaderFactory*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxWebImageReaderFactory::createReader(const CVxString& path, unsigned flags, IVxImageFileReader** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    if (path.isEmpty())
        return VxResultInvalidArgument;
    const std::unique_ptr<CVxWebAVFileInfo> info = VxLoadWebAVFileInfo(path, true);
    if (!info || info->mediaType != VxAVFileTypeImage) {
        CVxMessageLogger().error("%s is not a valid web image file!", path.toLocal8Bit().constData());
        return VxResultFailure;
    }
    *out = new CVxWebImageReader(this, path, flags);
    return VxResultSuccess;
}
