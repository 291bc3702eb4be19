#pragma once

#include "CVxLightUnknown.h"
#include "IVxAudioFileReaderFactory.h"

class CVxWebReaderManager;

// Makes FFmpeg audio readers. Any thread. It keeps the engine's web reader manager it was made with
// (not owned), through which readers read "http://" and "https://" media; local and ":/" paths do
// not use it.
class CVxFFmpegAudioReaderFactory : public CVxLightUnknown, public IVxAudioFileReaderFactory {
public:
    explicit CVxFFmpegAudioReaderFactory(CVxWebReaderManager* webReaderManager);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // VxResultFailure when the file does not open (the reason is logged).
    VxResult createReader(
        const CVxString& path, const SVxAVFileInfo* fileInfo, int audioStreamIndex, IVxAudioFileReader** out) override;

private:
    ~CVxFFmpegAudioReaderFactory() override;

    CVxWebReaderManager* const m_webReaderManager;
};

// The FFmpeg audio reader factory, handed out with one reference; webReaderManager may be null
// (FFmpeg then opens web addresses itself) and must outlive the factory's readers.
// VxResultInvalidArgument when out is null.
VxResult CreateFFmpegAudioReaderFactory(CVxWebReaderManager* webReaderManager, IVxAudioFileReaderFactory** out);
