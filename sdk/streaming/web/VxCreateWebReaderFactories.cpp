#include "VxCreateWebReaderFactories.h"

#include "CVxImageReaderFactoryQt_p.h"
#include "CVxWebAudioReaderFactory_p.h"
#include "CVxWebImageReaderFactory_p.h"
#include "CVxWebVideoReaderFactory_p.h"

#include <new>

void VxCreateWebVideoReaderFactory(
    CVxWebReaderManager* manager, IUnknown* resourceManager, bool singleThreadDecoding, IVxVideoFileReaderFactory** out)
{
    if (!out)
        return;
    *out = nullptr;
    if (!manager || !resourceManager)
        return;
    *out = new CVxWebVideoReaderFactory(manager, resourceManager, singleThreadDecoding);
}

void VxCreateWebImageReaderFactory(CVxWebReaderManager* manager, int maxImageSize, IVxImageFileReaderFactory** out)
{
    if (!out)
        return;
    *out = nullptr;
    if (!manager)
        return;
    auto images = std::unique_ptr<CVxImageReaderFactory>(new (std::nothrow) CVxImageReaderFactoryQt(maxImageSize));
    if (!images)
        return;
    *out = new CVxWebImageReaderFactory(manager, std::move(images));
}

void VxCreateWebAudioReaderFactory(CVxWebReaderManager* manager, IVxAudioFileReaderFactory** out)
{
    if (!out)
        return;
    *out = nullptr;
    if (manager)
        *out = new CVxWebAudioReaderFactory(manager);
}
