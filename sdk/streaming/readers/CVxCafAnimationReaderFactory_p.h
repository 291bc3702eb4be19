#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFileReaderFactory.h"

// Makes CVxCafAnimationReaders (VxCreateCafAnimationReaderFactory). Readers keep a plain pointer
// to it: the factory must outlive them, as it does in the video source that keeps it.
class CVxCafAnimationReaderFactory : public CVxLightUnknown, public IVxVideoFileReaderFactory {
public:
    // The manager may be null.
    explicit CVxCafAnimationReaderFactory(IVxVideoEffectResourceManager* resourceManager);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // VxResultFailure for a file that does not open as an animation.
    VxResult createReader(const CVxString& path, const CVxSettingsMap& settings, int reserved,
        const SVxAVFileInfo* fileInfo, IVxVideoFileReader** out) override;

    IVxVideoEffectResourceManager* resourceManager() const { return m_resourceManager.get(); }

private:
    ~CVxCafAnimationReaderFactory() override;

    CVxComPtr<IVxVideoEffectResourceManager> m_resourceManager;
};
