#include "CVxWebVideoReaderFactory_p.h"

#include "CVxWebVideoReader_p.h"

CVxWebVideoReaderFactory::CVxWebVideoReaderFactory(
    CVxWebReaderManager* manager, IUnknown* resourceManager, bool singleThreadDecoding)
    : m_manager(manager)
    , m_singleThreadDecoding(singleThreadDecoding)
{
    resourceManager->AddRef();
    m_resourceManager.reset(resourceManager);
}

CVxWebVideoReaderFactory::~CVxWebVideoReaderFactory() = default;

VxResult CVxWebVideoReaderFactory::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxVideoFileReaderFactory))
        return VxGetInterface(static_cast<IVxVideoFileReaderFactory*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxWebVideoReaderFactory::createReader(
    const CVxString& path, const CVxSettingsMap& settings, int, const SVxAVFileInfo* fileInfo, IVxVideoFileReader** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    CVxComPtr<CVxWebVideoReader> reader(new CVxWebVideoReader(this, settings));
    if (!reader->open(path, fileInfo))
        return VxResultFailure;
    reader->preload();
    reader->AddRef();
    *out = reader.get();
    return VxResultSuccess;
}
