#pragma once

#include "CVxRefCountedObjBase.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <cstdint>

class CTNClip;
class CVxProjClip;
class CVxProjTrack;

// The application's handle on one SDK track and a wrapper for each of its clips, clip i wrapping
// SDK clip i: every edit goes to the SDK track first, and the list follows when it took it. Made by
// its timeline, which owns it through a QSharedPointer; it owns its clips the same way.
//
// Threads: GUI thread only.
class CTNTrack : public QObject {
    Q_OBJECT

public:
    static constexpr std::uint32_t kVideoTrack = 0;
    static constexpr std::uint32_t kAudioTrack = 1;

    ~CTNTrack() override;

    std::uint32_t getTrackType() const { return m_trackType; }
    // Holds one count of the track; null lets the held one go.
    void attachVxsTrack(const CVxRefPtr<CVxProjTrack>& track);
    // Adds a count for out; out is left alone when it is null or no SDK track is held.
    void getVxsTrack(CVxRefPtr<CVxProjTrack>* out) const;
    // The SDK track's index in its timeline; 0 without one.
    int getTrackIndex() const;
    // The end of the SDK track's last clip; 0 without an SDK track.
    std::int64_t getDuration() const;

    // The SDK track's count while one is held, else the list's.
    int getClipCount() const;
    // Null when the index is outside the list.
    CTNClip* getClipByIndex(int index) const;
    // -1 when the clip is not on this track.
    int indexOfClip(const CTNClip* clip) const;
    // A whole file, or the part from trim in to trim out, after the last clip: a video clip on a
    // video track, an audio clip on an audio track. Null when the SDK refuses; null after the error
    // record without an SDK track.
    CTNClip* appendClip(const QString& path);
    CTNClip* appendClip(const QString& path, std::int64_t trimIn, std::int64_t trimOut);

protected:
    explicit CTNTrack(std::uint32_t trackType);

private:
    // Wraps the SDK clip the append made, or answers null for a refused append.
    CTNClip* wrapAppendedClip(const QString& path, int appended, const CVxRefPtr<CVxProjClip>& clip);

    std::uint32_t m_trackType;
    CVxRefPtr<CVxProjTrack> m_track;
    QList<QSharedPointer<CTNClip>> m_clips;
};
