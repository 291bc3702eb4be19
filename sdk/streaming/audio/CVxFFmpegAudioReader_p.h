#pragma once

#include "CVxBaseCustomFFMpegIO.h"
#include "CVxFFMpegInterrupt_p.h"
#include "CVxLightUnknown.h"
#include "IVxAudioFileReader.h"
#include "VxFFMpegPointers_p.h"
#include "VxStreamTime.h"

#include <cstdint>
#include <deque>
#include <memory>

struct AVCodecContext;
struct AVFormatContext;
struct AVPacket;
struct AVStream;
class CVxWebReaderManager;

// The FFmpeg audio reader: demuxes one file and decodes one of its audio streams with a single
// decoder thread, on the thread of its owner; it takes no lock. Buffer times are a running sample
// count from the first frame after the last seek, so that the buffers of one stream join without
// gaps or overlaps whatever the packets' own time stamps say.
class CVxFFmpegAudioReader : public CVxLightUnknown, public IVxAudioFileReader {
public:
    CVxFFmpegAudioReader() = default;

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // Opens the file once, web addresses through webReaderManager when given; false (logged) leaves
    // the reader closed.
    bool openFile(const CVxString& path, const SVxAVFileInfo* fileInfo, int audioStreamIndex,
        CVxWebReaderManager* webReaderManager);

    bool hasAudioStream() override;
    VxResult getAudioStreamInfo(SVxAudioStreamInfo* out) override;
    VxResult seek(std::int64_t time, int flags) override;
    VxResult readAudioSamples(IVxAudioSamples** out, int flags) override;
    void setUserValue(std::int64_t value) override { m_userValue = value; }
    std::int64_t getUserValue() override { return m_userValue; }

private:
    ~CVxFFmpegAudioReader() override;

    bool probeStreams(const SVxAVFileInfo* fileInfo);
    bool chooseStream(int audioStreamIndex);
    bool openDecoder();
    void findFirstPacket();
    void closeFile();

    // Refills the empty queue with the frames of the next packet that yields any; stays empty at
    // the end of the stream or after too many damaged packets in a row.
    void readAndDecodePackets();
    // Decodes one packet (null: collects what the drained decoder holds) onto the queue; false
    // when sending or receiving failed.
    bool decodePacket(const AVPacket* packet);
    void shortenPaddedLastFrame(AVFrame* frame) const;
    bool seekStream(int streamIndex, std::int64_t time);
    void resetDecoding();

    std::int64_t samplesToMicroseconds(std::int64_t samples) const;
    std::int64_t seekPreRoll() const;

    bool m_open = false;
    CVxString m_path;
    std::int64_t m_userValue = 0;
    std::unique_ptr<CVxBaseCustomFFMpegIO> m_customIO;
    CVxFFMpegInterrupt m_networkInterrupt;
    AVFormatContext* m_formatContext = nullptr;
    AVStream* m_stream = nullptr;
    std::int64_t m_startOffset = 0;
    CVxAVCodecContext m_codecContext;
    bool m_streamsProbed = false;
    SVxAVFileInfo m_fileInfo = {};
    std::deque<CVxAVFrame> m_queue;
    std::int64_t m_baseTime = VxNoStreamTime;
    std::int64_t m_delivered = 0;
    // In the stream's time base; none until the open has seen a packet of the stream.
    std::int64_t m_firstPacketTime = VxNoStreamTime;
    std::int64_t m_firstPacketDuration = 0;
    bool m_draining = false;
};
