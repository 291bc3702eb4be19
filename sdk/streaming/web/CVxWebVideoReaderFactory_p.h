#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoFileReaderFactory.h"

class CVxWebReaderManager;

// Makes web video readers over the engine's web reader manager. It references the video source's
// effect resource manager, which web readers do not use. Immutable, so any thread may use it.
class CVxWebVideoReaderFactory : public CVxLightUnknown, public IVxVideoFileReaderFactory {
public:
    CVxWebVideoReaderFactory(CVxWebReaderManager* manager, IUnknown* resourceManager, bool singleThreadDecoding);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // VxResultFailure when the playlist does not open as a video.
    VxResult createReader(const CVxString& path, const CVxSettingsMap& settings, int reserved,
        const SVxAVFileInfo* fileInfo, IVxVideoFileReader** out) override;

    CVxWebReaderManager* manager() const { return m_manager; }
    bool singleThreadDecoding() const { return m_singleThreadDecoding; }

private:
    ~CVxWebVideoReaderFactory() override;

    CVxWebReaderManager* const m_manager;
    CVxComPtr<IUnknown> m_resourceManager;
    const bool m_singleThreadDecoding;
};
