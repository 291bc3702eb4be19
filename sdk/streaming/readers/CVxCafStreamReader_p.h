#pragma once

#include "CVxBaseCustomFFMpegIO.h"
#include "CVxLightUnknown.h"
#include "CVxString.h"
#include "IVxVideoFrame.h"
#include "SVxRational.h"
#include "VxFFMpegPointers_p.h"

#include <cstdint>
#include <memory>

struct AVFormatContext;
struct AVStream;

// The decoder's input ended; callers turn it into the last frame.
constexpr VxResult VxResultDecoderEndOfStream = static_cast<VxResult>(0x8666700Fu);

// Decodes one MP4 stream embedded in a CAF file, frames addressed by index at the file's frame
// rate. It keeps the last two decoded frames, so that a request for the next frame, or for one a
// little ahead, decodes on instead of seeking. Used by the thread of its CVxCafFile.
class CVxCafStreamReader {
public:
    enum ERole { ColorRole = 0, AlphaRole = 1 };

    CVxCafStreamReader(ERole role, const SVxRational& frameRate);
    ~CVxCafStreamReader();
    CVxCafStreamReader(const CVxCafStreamReader&) = delete;
    CVxCafStreamReader& operator=(const CVxCafStreamReader&) = delete;

    // Opens the stream stored in bytes [start, end) of the file (CAF open flags); false after a
    // warning, and the reader stays closed.
    bool open(const CVxString& path, std::int64_t start, std::int64_t end, std::uint32_t payloadFlags, int openFlags);
    // The stream's frame count, 0 when it has none that an int holds.
    std::int32_t frameCount() const;
    int keyFrameInterval() const { return m_keyFrameInterval; }
    // Frame index as a host frame: the colour role's frame through the FFmpeg frame service (packed
    // alpha re-described as non-premultiplied YUVA 4:2:0), the alpha role's as GRAY8.
    VxResult readFrame(int index, CVxComPtr<IVxVideoFrame>* out);

private:
    struct SWindowFrame {
        CVxAVFrame frame;
        std::int64_t timestamp = INT64_MIN;
    };

    void close();
    bool openDecoder();
    void measureKeyFrameInterval();
    // 0 or 1 for the window frame that shows target, -1 when neither does.
    int windowFrameFor(std::int64_t target) const;
    bool decodesForwardTo(std::int64_t target) const;
    VxResult seekTo(std::int64_t target);
    void pushIntoWindow(CVxAVFrame frame);
    VxResult decodeNextFrame(AVFrame* out);
    // False at the end of the input, after which the decoder drains.
    bool readPacket();
    VxResult sendPendingPacket();
    VxResult wrapFrame(const AVFrame& frame, CVxComPtr<IVxVideoFrame>* out) const;
    VxResult wrapAlphaFrame(const AVFrame& frame, CVxComPtr<IVxVideoFrame>* out) const;
    VxResult wrapPackedAlphaFrame(const AVFrame& frame, CVxComPtr<IVxVideoFrame>* out) const;

    const ERole m_role;
    const SVxRational m_frameRate;
    CVxString m_path;
    std::uint32_t m_payloadFlags = 0;
    int m_openFlags = 0;
    std::unique_ptr<CVxBaseCustomFFMpegIO> m_io;
    AVFormatContext* m_formatContext = nullptr;
    AVStream* m_stream = nullptr;
    int m_keyFrameInterval = 0;
    // How far ahead of the newest decoded frame a target is still reached by decoding on, in the
    // stream's time base.
    std::int64_t m_forwardLimit = 0;
    CVxAVCodecContext m_decoder;
    CVxAVPacket m_packet;
    bool m_packetPending = false;
    SWindowFrame m_window[2];
    bool m_endOfInput = false;
};
