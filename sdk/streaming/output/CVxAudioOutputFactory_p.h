#pragma once

#include "CVxLightUnknown.h"
#include "IVxAudioOutputFactory.h"
#include "IVxAudioSink.h"

// Makes outputs that open their device through one opener: the system's sound device, or a test's.
class CVxAudioOutputFactory final : public CVxLightUnknown, public IVxAudioOutputFactory {
public:
    explicit CVxAudioOutputFactory(VxAudioSinkOpener openSink);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    VxResult CreateAudioOutput(const SVxAudioOutputFormat& format, IVxAudioOutput** out) override;

private:
    ~CVxAudioOutputFactory() override;

    const VxAudioSinkOpener m_openSink;
};
