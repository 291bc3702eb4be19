#pragma once

#include "CVxLightUnknown.h"
#include "IVxAudioFileReaderFactory.h"

class CVxWebReaderManager;

// Makes web audio readers over the engine's web reader manager. Immutable, so any thread may use it.
class CVxWebAudioReaderFactory : public CVxLightUnknown, public IVxAudioFileReaderFactory {
public:
    explicit CVxWebAudioReaderFactory(CVxWebReaderManager* manager);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // VxResultFailure when the playlist does not open as audio.
    VxResult createReader(
        const CVxString& path, const SVxAVFileInfo* fileInfo, int audioStreamIndex, IVxAudioFileReader** out) override;

    CVxWebReaderManager* manager() const { return m_manager; }

private:
    ~CVxWebAudioReaderFactory() override;

    CVxWebReaderManager* const m_manager;
};
