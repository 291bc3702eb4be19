#pragma once

#include "CVxFile.h"
#include "CVxString.h"
#include "IVxCafFile.h"
#include "IVxVideoFrame.h"
#include "SVxRational.h"
#include "VxcConvertImage.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CVxCafStreamReader;

// What the frames of a CAF file are stored as.
enum VxCafImageFormat : std::int32_t {
    VxCafImageFormatJpeg = 0, // one JPEG image a frame
    VxCafImageFormatPng = 1, // one PNG image a frame
    VxCafImageFormatMp4 = 2, // an embedded colour stream and an optional alpha stream
};

// Open flags of CVxCafFile.
enum VxCafOpenFlag : int {
    VxCafOpenMultiThreaded = 0x1, // decode embedded streams on several threads
    VxCafOpenHeaderOnly = 0x2, // for probing: the properties only, frames are refused
};

// One ".caf" animation: a 64-byte header, a table of frame records and the payloads they point
// at. The constructor opens and checks the file and reads its companion "<path>.json" (a repeat
// pattern); isOpen says whether it can be used, and the properties answer their defaults when it
// cannot. Sizes and offsets in the file are checked against the file's size before anything is
// read or allocated for them.
//
// Not copyable; used by one thread at a time. Destruction closes the file and its decoders.
class CVxCafFile {
public:
    CVxCafFile(const CVxString& path, int openFlags);
    ~CVxCafFile();
    CVxCafFile(const CVxCafFile&) = delete;
    CVxCafFile& operator=(const CVxCafFile&) = delete;

    bool isOpen() const;
    // VxCafImageFormat, -1 when not open.
    std::int32_t imageFormat() const;
    std::int32_t width() const;
    std::int32_t height() const;
    SVxRational pixelAspectRatio() const;
    SVxRational frameRate() const;
    // The frames of the colour stream for embedded streams, the header's count otherwise.
    std::uint32_t frameCount() const;
    float durationMs() const;
    // EVxCafPlayMode, -1 when not open.
    std::int32_t defaultLoopMode() const;
    // Always unknown.
    std::pair<std::int32_t, std::int32_t> profileAndLevel() const;
    // Index entries between key frames of the colour stream; 0 without one.
    int keyFrameInterval() const;
    const std::optional<SVxCafLoopRange>& repeatPattern() const;

    // The frame as an image: a decoded JPEG or PNG, or the colour and alpha streams composed into
    // premultiplied RGBA. A null image on any failure.
    QImage frameImage(int index);
    // The frame as host frames: for images one frame made from frameImage; for embedded streams the
    // colour stream's frame and, when alpha is given and the file has an alpha stream, the alpha
    // frame. Both outs are cleared first; a null color does nothing.
    void readFrames(int index, CVxComPtr<IVxVideoFrame>* color, CVxComPtr<IVxVideoFrame>* alpha);

    // Loads the frame index when it is not loaded yet and, for embedded streams, opens their
    // decoders and reads the frame count. A failure closes the file for good.
    bool PrepareReader();

private:
    struct SFrameRecord {
        std::int64_t offset;
        std::uint32_t size;
    };

    bool readHeader();
    bool frameIndexFits() const;
    bool recordFits(const SFrameRecord& record) const;
    bool loadFrameIndex();
    bool prepareStreamReaders();
    std::unique_ptr<CVxCafStreamReader> openStreamReader(int role, const SFrameRecord& record) const;
    void loadCompanion();
    // PrepareReader, with the message of the caller's kind when it fails.
    bool prepare(const char* failureMessage);
    bool canReadFrames() const;
    QImage decodeImage(int index);
    QImage composeImage(IVxVideoFrame* color, IVxVideoFrame* alpha);
    void close();

    CVxString m_path;
    int m_openFlags;
    std::uint32_t m_payloadFlags = 0;
    std::int32_t m_imageFormat = -1;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    SVxRational m_pixelAspectRatio { 1, 1 };
    SVxRational m_frameRate { 25, 1 };
    std::uint32_t m_headerFrameCount = 0;
    std::uint32_t m_decodedFrameCount = 0;
    float m_durationMs = 0;
    std::int32_t m_defaultLoopMode = -1;
    std::uint64_t m_frameIndexOffset = 0;
    CVxFile m_file;
    std::int64_t m_fileSize = 0;
    std::vector<SFrameRecord> m_frameIndex;
    std::optional<SVxCafLoopRange> m_repeatPattern;
    std::unique_ptr<CVxCafStreamReader> m_colorReader;
    std::unique_ptr<CVxCafStreamReader> m_alphaReader;
    VxcConvertContext m_convertContext;
};
