#pragma once

#include "CVxLightUnknown.h"
#include "IVxAudioFileReaderFactory.h"

// Makes FFmpeg audio readers. Any thread. It keeps the context it was made with (the engine's web
// reader manager), which the custom IO of web addresses needs; local and ":/" paths do not use it.
class CVxFFmpegAudioReaderFactory : public CVxLightUnknown, public IVxAudioFileReaderFactory {
public:
    explicit CVxFFmpegAudioReaderFactory(IUnknown* context);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // VxResultFailure when the file does not open (the reason is logged).
    VxResult createReader(
        const CVxString& path, const SVxAVFileInfo* fileInfo, int audioStreamIndex, IVxAudioFileReader** out) override;

private:
    ~CVxFFmpegAudioReaderFactory() override;

    CVxComPtr<IUnknown> m_context;
};

// The FFmpeg audio reader factory, handed out with one reference; context may be null.
// VxResultInvalidArgument when out is null.
VxResult CreateFFmpegAudioReaderFactory(IUnknown* context, IVxAudioFileReaderFactory** out);
