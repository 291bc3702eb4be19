#pragma once

#include "CVxSliceFilesWebReader.h"
#include "SVxAVFileInfo.h"
#include "VxFFMpegPointers_p.h"
#include "VxResult.h"

#include <cstdint>

class CVxWebReaderManager;
struct AVFormatContext;
struct AVPacket;
struct AVStream;

// The current slice of a web video or audio reader: it finds the slice that holds a time, makes
// sure its file is on disk (asking the manager and blocking until it arrives or the wait is
// abandoned), asks for the following slice ahead of time, opens the file, checks it against the
// asset's announced format and opens a decoder for the chosen stream. While a slice is current the
// context holds one usage of it, so that the cache keeps its file.
//
// Threads: owned by one reader and used by the thread that uses the reader.
class CVxWebSliceContext {
public:
    explicit CVxWebSliceContext(bool isVideo)
        : m_isVideo(isVideo)
    {
    }
    ~CVxWebSliceContext();
    CVxWebSliceContext(const CVxWebSliceContext&) = delete;
    CVxWebSliceContext& operator=(const CVxWebSliceContext&) = delete;

    // Takes up the playlist at path: its description (fileInfo, or the playlist's own when null)
    // must have a stream of the context's kind, and the manager its slice table. audioStreamIndex
    // counts the audio streams of a slice; -1 takes the first decodable one. False after an error
    // record, leaving the context closed.
    bool open(CVxWebReaderManager* manager, const CVxString& path, const SVxAVFileInfo* fileInfo,
        bool singleThreadDecoding, int audioStreamIndex);
    // Closes the slice and lets the playlist go.
    void close();
    bool isOpen() const { return bool(m_sliceReader); }
    // Makes slice index current: 0, or VxResultInvalidMedia for a current slice with nothing to
    // decode, VxResultNoDataYet when the wait was abandoned, VxResultEndOfStream past the last
    // slice, VxResultNotOpen without a slice reader, VxResultFailure otherwise (nothing current).
    // The current index only asks for the next slice (with prefetch) and answers 0.
    VxResult openSlice(int index, bool interruptible, bool prefetch);
    // The slice that holds the asset time; VxResultEndOfStream outside every slice.
    VxResult openSliceAt(std::int64_t time, bool interruptible, bool prefetch);
    void closeSlice();
    // In the stream's time base (a negative index: the demuxer's, in microseconds); the most
    // negative value when unknown.
    std::int64_t streamDuration(int streamIndex) const;
    bool isLive() const;

    CVxSliceFilesWebReader* sliceReader() const { return m_sliceReader.get(); }
    const SVxAVFileInfo& fileInfo() const { return m_fileInfo; }
    int audioStreamIndex() const { return m_audioStreamIndex; }
    int currentIndex() const { return m_currentIndex; }
    bool isInvalidSlice() const { return m_invalidSlice; }
    std::int64_t sliceStart() const { return m_sliceStart; }
    std::int64_t sliceDuration() const { return m_sliceDuration; }
    const CVxString& slicePath() const { return m_slicePath; }
    AVFormatContext* demuxer() const { return m_demuxer; }
    AVStream* stream() const { return m_stream; }
    // Microseconds: where the slice's reference stream starts, which asset times are counted from.
    std::int64_t streamStart() const { return m_streamStart; }
    AVCodecContext* decoder() const { return m_decoder.get(); }
    // Reads the next packet of the chosen stream into packet. False at the end of the slice or after
    // a read error (logged as failure + path + separator + the error's text); a decoder that keeps
    // frames back has then been sent the end of its stream, and draining is set.
    bool readStreamPacket(AVPacket* packet, const char* failure, const char* separator);
    // Set by readStreamPacket, cleared by the reader: the decoder was sent the end of its stream.
    bool draining = false;

private:
    void prefetchNext(int index);
    void makeCurrent(int index, const SVxWebSliceFile& file);
    // After closeSlice: opens the slice's file (CVxWebSliceContext_open.cpp).
    VxResult openSliceFile(int index, const SVxWebSliceFile& file);
    // The demuxer reads ahead to learn its streams; false after an error record.
    bool findStreamInfo();
    VxResult selectVideoStream(int index, const SVxWebSliceFile& file);
    VxResult selectAudioStream();
    void findStartTime();
    bool openDecoder();
    VxResult fail();

    const bool m_isVideo;
    CVxWebReaderManager* m_manager = nullptr;
    CVxRefPtr<CVxSliceFilesWebReader> m_sliceReader;
    SVxAVFileInfo m_fileInfo = {};
    int m_audioStreamIndex = -1;
    bool m_singleThreadDecoding = false;
    bool m_invalidSlice = false;
    int m_currentIndex = -1;
    std::int64_t m_sliceStart = 0;
    std::int64_t m_sliceDuration = 0;
    CVxString m_slicePath;
    AVFormatContext* m_demuxer = nullptr;
    AVStream* m_stream = nullptr;
    std::int64_t m_streamStart = 0;
    CVxAVCodecContext m_decoder;
};
