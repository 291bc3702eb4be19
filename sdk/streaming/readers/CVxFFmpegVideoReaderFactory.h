#pragma once

#include "CVxInterruptionRefObject.h"
#include "CVxLightUnknown.h"
#include "IVxVideoFileReaderFactory.h"

class CVxWebReaderManager;

// Makes software video readers (CVxFFmpegVideoReader). It holds what its readers share: the engine's
// interrupt flag, polled while they decode towards a target, the engine's web reader manager,
// through which they read "http://" and "https://" media, and the video source's effect resource
// manager, which software readers do not use. Readers keep a plain pointer to it: the factory must
// outlive them.
class CVxFFmpegVideoReaderFactory : public CVxLightUnknown, public IVxVideoFileReaderFactory {
public:
    CVxFFmpegVideoReaderFactory(
        IUnknown* resourceManager, CVxInterruptionRefObject* interrupt, CVxWebReaderManager* webReaderManager);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    VxResult createReader(const CVxString& path, const CVxSettingsMap& settings, int reserved,
        const SVxAVFileInfo* fileInfo, IVxVideoFileReader** out) override;

    CVxInterruptionRefObject* interrupt() const { return m_interrupt.get(); }
    CVxWebReaderManager* webReaderManager() const { return m_webReaderManager; }

private:
    ~CVxFFmpegVideoReaderFactory() override;

    CVxComPtr<IUnknown> m_resourceManager;
    CVxRefPtr<CVxInterruptionRefObject> m_interrupt;
    CVxWebReaderManager* const m_webReaderManager;
};

// The software reader factory, handed out with one reference. resourceManager is the video source's
// effect resource manager (required); interrupt and webReaderManager (not owned, must outlive the
// factory's readers) may be null; without a manager FFmpeg opens web addresses itself. No option
// value means anything yet.
VxResult CreateFFmpegVideoReaderFactory(IUnknown* resourceManager, int option, CVxInterruptionRefObject* interrupt,
    IVxVideoFileReaderFactory** out, CVxWebReaderManager* webReaderManager = nullptr);
