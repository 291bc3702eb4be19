#pragma once

#include "CVxCafFile.h"
#include "CVxSettingsMap.h"
#include "CVxVideoFileReaderBase_p.h"
#include "VxStreamTime.h"
#include "VxcConvertImage.h"

#include <cstdint>
#include <memory>
#include <optional>

class CVxCafAnimationReaderFactory;

// Plays a ".caf" animation as a video clip. Stream times are frame numbers at the file's frame
// rate; a frame number shows the animation frame that the file's loop mode and repeat pattern give
// it, and a separate alpha stream is joined with the colour frame into one YUVA frame. Continuous
// playback of embedded streams with distant key frames shows frames from the previous key frame
// after a seek, lagging behind, and catches up at the next key frame.
//
// Used by one thread at a time (the video source's or its preloader's); it takes no lock.
class CVxCafAnimationReader : public CVxVideoFileReaderBase {
public:
    // The factory must outlive the reader.
    CVxCafAnimationReader(CVxCafAnimationReaderFactory* factory, const CVxSettingsMap& settings);

    // False when the file does not open as an animation; the reader then stays closed.
    bool openFile(const CVxString& path, const SVxAVFileInfo* fileInfo);
    // Prepares the frame at the "preload-time" setting, when it is present and not negative.
    void preload();

    int getVideoStreamCount() override;
    VxResult getVideoStreamInfo(unsigned index, SVxVideoStreamInfo* out) override;
    VxResult getVideoFrameAtTime(std::int64_t time, std::int64_t tolerance, const SVxVideoResolution& resolution,
        int rotation, const SVxVideoReadRequest* request, IVxVideoFrame** out) override;
    VxResult seek(std::int64_t time, std::int64_t tolerance, int reserved, unsigned flags) override;
    VxResult getNextVideoFrame(const SVxVideoResolution& resolution, int rotation, const SVxVideoReadRequest* request,
        IVxVideoFrame** out) override;
    VxResult addCueTime(std::int64_t time, bool skippable) override;
    int getCapabilities() override;

private:
    ~CVxCafAnimationReader() override;

    std::int64_t frameNumberAt(std::int64_t time) const;
    std::int64_t timeOfFrameNumber(std::int64_t number) const;
    // -1 past the end of an animation that is not repeated.
    int frameIndexAt(std::int64_t time) const;
    bool currentFrameWithin(std::int64_t time, std::int64_t tolerance) const;
    // Replaces the current frame with frame index stamped with time; no current frame on failure.
    VxResult showFrame(int index, std::int64_t time);
    VxResult readFrame(int index, CVxComPtr<IVxVideoFrame>* out);
    VxResult joinAlpha(IVxVideoFrame* color, IVxVideoFrame* alpha, CVxComPtr<IVxVideoFrame>* out);
    void handOutCurrent(IVxVideoFrame** out) const;

    bool m_open = false;
    CVxCafAnimationReaderFactory* m_factory;
    CVxSettingsMap m_settings;
    CVxString m_path;
    SVxAVFileInfo m_fileInfo {};
    std::unique_ptr<CVxCafFile> m_file;
    SVxRational m_frameRate { 25, 1 };
    std::uint32_t m_frameCount = 0;
    std::int32_t m_loopMode = -1;
    // Only a pattern that repeats a number of times; one that repeats for ever is not used here.
    std::optional<SVxCafLoopRange> m_repeatPattern;
    CVxComPtr<IVxVideoFrame> m_currentFrame;
    std::int64_t m_currentTime = VxNoStreamTime;
    int m_currentIndex = -1;
    bool m_deliverCurrent = false;
    std::int64_t m_nextFrameNumber = 0;
    // Frames by which continuous playback shows an earlier frame than asked; 0 or negative.
    std::int64_t m_lag = 0;
    VxcConvertContext m_convertContext;
};
