#pragma once

#include "CVxBaseCustomFFMpegIO.h"
#include "CVxFFMpegVideoEncoder_p.h"
#include "CVxHdr10PlusSceneDetector.h"
#include "CVxLightUnknown.h"
#include "CVxSettingsMap.h"
#include "IVxAVFileWriter.h"
#include "IVxVideoEffectResourceManager.h"

extern "C" {
#include <libavutil/hdr_dynamic_metadata.h>
}

#include <memory>
#include <vector>

class CVxFFMpegFileWriterFactory;

// The HDR transfer a writer encodes for ("video-color-transfer").
enum EVxWriterHdrTransfer : std::int32_t {
    VxWriterHdrNone = 0,
    VxWriterHdrPq = 1, // "st2084"
    VxWriterHdrPlus = 2, // "hdr10plus": PQ with HDR10+ dynamic metadata on every frame
    VxWriterHdrHlg = 3, // "hlg"
};

// IVxAVFileWriter over libavformat: the container, the video stream through the first video
// encoder that opens, audio streams encoded by the writer itself with libavcodec, the container
// tags and the HDR side data. Topics: the container, start and finish (CVxFFMpegFileWriter.cpp),
// audio (_audio.cpp), video and its encoder choice (_video.cpp).
//
// Threads: the caller's writer thread only; nothing is locked. The count is atomic.
class CVxFFMpegFileWriter : public CVxLightUnknown, public IVxAVFileWriter {
public:
    // The writer reads its settings from its own copy.
    CVxFFMpegFileWriter(CVxFFMpegFileWriterFactory* factory, const CVxSettingsMap& settings, std::uint32_t flags);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // Part of the creation: the container for the path. False, after the error is logged, when none
    // can be made.
    bool allocateContainer(const CVxString& path);

    bool IsAsynchronous() override;
    bool UsesGpuInput() override;
    void GetSupportedPixelFormats(std::vector<std::int32_t>* out) override;
    void GetSupportedSampleFormats(std::vector<std::int32_t>* out) override;
    void GetSupportedChannelCounts(std::vector<std::int32_t>* out) override;
    VxResult AddVideoStream(const SVxVideoResolution& resolution, const SVxRational& frameRate,
        std::int32_t pixelFormat, std::int32_t rotation) override;
    bool HasVideoStream() override;
    VxResult AddAudioStream(const SVxAudioResolution& resolution) override;
    std::int32_t GetAudioStreamCount() override;
    std::int32_t GetAudioFrameSize(std::int32_t streamIndex) override;
    VxResult Start() override;
    VxResult WriteVideoFrame(IVxVideoFrame* frame, std::int64_t streamTime) override;
    VxResult WriteAudioSamples(IVxAudioSamples* const* samples, const std::int64_t* streamTimes) override;
    void BeginVideoFlush() override;
    void BeginAudioFlush() override;
    VxResult Finish() override;
    void GetVideoCodecName(CVxString* out) override;

    // For the encoders.
    const CVxSettingsMap& settings() const { return m_settings; }
    std::uint32_t flags() const { return m_flags; }
    EVxWriterHdrTransfer hdrTransfer() const { return m_hdrTransfer; }
    // Null when the factory was made without one.
    IVxVideoEffectResourceManager* resourceManager() const;
    // The frame's HDR10+ record when the transfer is HDR10+.
    void attachHdr10Plus(AVFrame* frame);
    // The packet, its timestamps in the stream's time base, into the container; a failure is logged
    // as the write call's name, then failure, then FFmpeg's text.
    bool writePacket(AVPacket* packet, const CVxString& failure);

private:
    ~CVxFFMpegFileWriter() override;

    // Frees the container, the encoders and the custom IO; the writer is then closed for good.
    void close();
    void resetHdr10PlusState();
    bool allocateResourceContainer(const CVxString& path);
    // Keeps the path after a successful allocation; logs the failure of another.
    bool containerAllocated(int result, const CVxString& path);

    // Audio (_audio.cpp).
    const AVCodec* audioEncoder() const;
    VxResult checkAudioInput(std::size_t stream, IVxAudioSamples* samples) const;
    VxResult sendAudio(std::size_t stream, IVxAudioSamples* samples, std::int64_t streamTime);
    VxResult receiveAudioPacket(std::size_t stream);
    bool drainAudio();
    bool writeAudioPacket(AVPacket* packet, std::size_t stream);

    // Video (_video.cpp).
    void listAvailableEncoders();
    // The opened encoder of the first candidate codec that opens; null when none does.
    std::unique_ptr<CVxFFMpegVideoEncoder> openVideoEncoder(
        const SVxVideoResolution& resolution, const AVRational& frameRate, std::int32_t pixelFormat);
    VxResult finishVideoStream(AVStream* stream, const SVxVideoResolution& resolution, std::int32_t rotation);
    void addMasteringDisplay(AVStream* stream);

    // Counted, so that a writer may outlive its factory's last other holder.
    const CVxComPtr<CVxFFMpegFileWriterFactory> m_factory;
    const CVxSettingsMap m_settings;
    std::uint32_t m_flags;
    CVxString m_outputPath;
    bool m_started = false;
    CVxString m_videoCodecName;
    std::unique_ptr<CVxBaseCustomFFMpegIO> m_customIO;
    AVFormatContext* m_formatContext = nullptr;
    std::unique_ptr<CVxFFMpegVideoEncoder> m_videoEncoder;
    AVStream* m_videoStream = nullptr;
    AVRational m_frameRate { 30, 1 };
    std::vector<AVStream*> m_audioStreams;
    std::vector<AVCodecContext*> m_audioEncoders;
    std::vector<std::unique_ptr<CVxFFMpegVideoEncoder>> m_availableEncoders;
    bool m_encodersListed = false;
    EVxWriterHdrTransfer m_hdrTransfer = VxWriterHdrNone;
    AVDynamicHDRPlus m_hdrPlus {};
    std::unique_ptr<CVxHdr10PlusSceneDetector> m_sceneDetector;
    CVxByteArray m_hdrPlusBins;
};
