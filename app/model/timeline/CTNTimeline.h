#pragma once

#include "CVxRefCountedObjBase.h"
#include "SVxProjTimelineSettings.h"
#include "SVxRational.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

#include <cstdint>

class CTNAudioTrack;
class CTNVideoTrack;
class CVxProjTimeline;

// The application's handle on one SDK timeline: the settings it was created with and a wrapper for
// each of its tracks, wrapper i wrapping SDK track i. Every change goes to the SDK timeline first;
// the lists follow only when the SDK took it. Video track 0 is the background track, track 1 the
// main track, audio tracks count from 0 in their own list.
//
// Made detached by the engine bridge, which attaches the SDK timeline it made with the same
// settings. Owned through a QSharedPointer; it owns its tracks the same way.
//
// Threads: GUI thread only.
class CTNTimeline : public QObject {
    Q_OBJECT

public:
    CTNTimeline(const SVxProjVideoSettings& video, const SVxRational& frameRate, const SVxProjAudioSettings& audio,
        std::int32_t flags);
    ~CTNTimeline() override;

    // Holds one count of the timeline; null lets the held one go.
    void attachVxsTimeline(const CVxRefPtr<CVxProjTimeline>& timeline);
    // Adds a count for out; out is left alone when it is null or no SDK timeline is held.
    void getVxsTimeline(CVxRefPtr<CVxProjTimeline>* out) const;
    // The settings of the creation; the size follows changeVideoSize.
    const SVxProjVideoSettings& getVideoResolution() const { return m_video; }
    const SVxRational& getFrameRate() const { return m_frameRate; }
    const SVxProjAudioSettings& getAudioResolution() const { return m_audio; }
    std::int32_t getFlags() const { return m_flags; }

    // Null, after the error record, without an SDK timeline or when the SDK refuses.
    CTNVideoTrack* appendVideoTrack();
    CTNAudioTrack* appendAudioTrack();
    bool removeVideoTrack(int index);
    bool removeAudioTrack(int index);
    // The SDK timeline's counts while one is held, else the lists'.
    int getVideoTrackCount() const;
    int getAudioTrackCount() const;
    // Null when the index is outside the list.
    CTNVideoTrack* getVideoTrackByIndex(int index) const;
    CTNAudioTrack* getAudioTrackByIndex(int index) const;

    // Rounds the width up to a multiple of 4 and the height to one of 2; the kept size changes only
    // when the SDK took it.
    bool changeVideoSize(std::uint32_t width, std::uint32_t height, std::int32_t mode);
    // The end of the content: the latest end of the video tracks from index 1, the audio tracks and
    // the timeline effects; 0 without an SDK timeline.
    std::int64_t getMaxOutPointExceptBackgroundTrack() const;

private:
    CVxRefPtr<CVxProjTimeline> m_timeline;
    SVxProjVideoSettings m_video;
    SVxRational m_frameRate;
    SVxProjAudioSettings m_audio;
    std::int32_t m_flags;
    QList<QSharedPointer<CTNVideoTrack>> m_videoTracks;
    QList<QSharedPointer<CTNAudioTrack>> m_audioTracks;
};
