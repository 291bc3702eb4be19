#include "CVxCafAnimationReaderFactory_p.h"

#include "CVxCafAnimationReader_p.h"
#include "VxCreateCafAnimationReaderFactory.h"

CVxCafAnimationReaderFactory::CVxCafAnimationReaderFactory(IVxVideoEffectResourceManager* resourceManager)
    : m_resourceManager(resourceManager)
{
    if (resourceManager)
        resourceManager->AddRef();
}

CVxCafAnimationReaderFactory::~CVxCafAnimationReaderFactory() = default;

VxResult CVxCafAnimationReaderFactory::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxVideoFileReaderFactory))
        return VxGetInterface(static_cast<IVxVideoFileReaderFactory*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxCafAnimationReaderFactory::createReader(
    const CVxString& path, const CVxSettingsMap& settings, int, const SVxAVFileInfo* fileInfo, IVxVideoFileReader** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    CVxComPtr<CVxCafAnimationReader> reader(new CVxCafAnimationReader(this, settings));
    if (!reader->openFile(path, fileInfo))
        return VxResultFailure;
    reader->preload();
    reader->AddRef();
    *out = reader.get();
    return VxResultSuccess;
}

VxResult VxCreateCafAnimationReaderFactory(
    IVxVideoEffectResourceManager* resourceManager, int, CVxInterruptionRefObject*, IVxVideoFileReaderFactory** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = new CVxCafAnimationReaderFactory(resourceManager);
    return VxResultSuccess;
}
