#pragma once

#include "CVxLightUnknown.h"
#include "CVxWebAudioReaderFactory_p.h"
#include "CVxWebSliceContext_p.h"
#include "IVxAudioFileReader.h"
#include "VxFFMpegPointers_p.h"
#include "VxStreamTime.h"

#include <cstdint>
#include <deque>

// The audio reader of a web playlist: it decodes one audio stream slice by slice through its slice
// context. Buffer times after a seek are counted in samples from the first frame after it, across
// slice boundaries, so that buffers join without gaps. Waits for slices end with VxResultNoDataYet
// when they are abandoned.
//
// Threads: used by one thread at a time (the audio source's); no lock.
class CVxWebAudioReader : public CVxLightUnknown, public IVxAudioFileReader {
public:
    explicit CVxWebAudioReader(CVxWebAudioReaderFactory* factory);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // False (logged) leaves the reader closed.
    bool open(const CVxString& path, const SVxAVFileInfo* fileInfo, int audioStreamIndex);

    bool hasAudioStream() override;
    VxResult getAudioStreamInfo(SVxAudioStreamInfo* out) override;
    // Flag bit 0x1 (a probe read) asks for no slice ahead of time.
    VxResult seek(std::int64_t time, int flags) override;
    VxResult readAudioSamples(IVxAudioSamples** out, int flags) override;
    void setUserValue(std::int64_t value) override { m_userValue = value; }
    std::int64_t getUserValue() override { return m_userValue; }

private:
    ~CVxWebAudioReader() override;

    bool isOpen() const { return m_context.isOpen(); }
    void close();
    void resetQueue();

    // Decoding (CVxWebAudioReader_decode.cpp).
    bool seekAudio(int streamIndex, std::int64_t time);
    // Fills the queue with the frames of the next packets, until it holds one or the slice ends.
    void decodeBatch();
    // False when sending or receiving failed.
    bool decodePacket(const AVPacket* packet);
    void cutToPacketDuration(AVFrame* frame) const;

    CVxComPtr<CVxWebAudioReaderFactory> m_factory;
    std::int64_t m_userValue = 0;
    CVxWebSliceContext m_context { false };
    std::deque<CVxAVFrame> m_frames;
    std::int64_t m_firstFrameTime = VxNoStreamTime;
    std::int64_t m_samplesDelivered = 0;
};
