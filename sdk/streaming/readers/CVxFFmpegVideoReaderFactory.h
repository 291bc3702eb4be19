#pragma once

#include "CVxInterruptionRefObject.h"
#include "CVxLightUnknown.h"
#include "IVxVideoFileReaderFactory.h"

// Makes software video readers (CVxFFmpegVideoReader). It holds what its readers share: the engine's
// interrupt flag, polled while they decode towards a target, and the video source's effect
// resource manager, which software readers do not use. Readers keep a plain pointer to it: the
// factory must outlive them.
class CVxFFmpegVideoReaderFactory : public CVxLightUnknown, public IVxVideoFileReaderFactory {
public:
    CVxFFmpegVideoReaderFactory(IUnknown* resourceManager, CVxInterruptionRefObject* interrupt);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    VxResult createReader(const CVxString& path, const CVxSettingsMap& settings, int reserved,
        const SVxAVFileInfo* fileInfo, IVxVideoFileReader** out) override;

    CVxInterruptionRefObject* interrupt() const { return m_interrupt.get(); }

private:
    ~CVxFFmpegVideoReaderFactory() override;

    CVxComPtr<IUnknown> m_resourceManager;
    CVxRefPtr<CVxInterruptionRefObject> m_interrupt;
};

// The software reader factory, handed out with one reference. resourceManager is the video source's
// effect resource manager (required); interrupt may be null. No option value means anything yet.
VxResult CreateFFmpegVideoReaderFactory(
    IUnknown* resourceManager, int option, CVxInterruptionRefObject* interrupt, IVxVideoFileReaderFactory** out);
