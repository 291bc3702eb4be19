#pragma once

#include "CVxRefCountedObjBase.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <cstdint>
#include <vector>

class CTNAudioTransition;
class CTNClip;
class CTNTransition;
class CTNVideoTransition;
class CVxProjClip;
class CVxProjTrack;

// The application's handle on one SDK track: a wrapper for each of its clips, clip i wrapping SDK
// clip i, and one for each transition the application set or read, by the index of the clip
// before its cut. Every edit goes to the SDK track first; the clip list then follows what the SDK
// track holds (clips the SDK cut off or took away to make room included), while the transition map
// is forgotten around the edited clip and re-keyed by the caller with shiftTransitions, as the
// edit commands do.
//
// Made by its timeline, which owns it through a QSharedPointer; it owns its clips and transitions
// the same way and hands out plain pointers that stay valid while the entry is held.
//
// Topics: SDK track, values and lookups (CTNTrack.cpp), clip edits (_edit.cpp), splits, freeze
// frames and the compact form (_split.cpp), transitions (_transitions.cpp), wrappers made for what
// the SDK track holds (_rebuild.cpp).
//
// Threads: GUI thread only.
class CTNTrack : public QObject {
    Q_OBJECT

public:
    static constexpr std::uint32_t kVideoTrack = 0;
    static constexpr std::uint32_t kAudioTrack = 1;

    ~CTNTrack() override;

    std::uint32_t getTrackType() const { return m_trackType; }
    // Holds one count of the track (null lets the held one go) and keeps its volume.
    void attachVxsTrack(const CVxRefPtr<CVxProjTrack>& track);
    // Adds a count for out; out is left alone when it is null or no SDK track is held.
    void getVxsTrack(CVxRefPtr<CVxProjTrack>* out) const;
    // The held SDK track without a count of its own, for a look-up that ends before the track
    // could let it go; null without one.
    CVxProjTrack* vxsTrack() const { return m_track.get(); }
    // The SDK track's index in its timeline; 0 without one.
    int getTrackIndex() const;
    // The end of the SDK track's last clip; 0 without an SDK track.
    std::int64_t getDuration() const;
    // Both channels; the value is kept without an SDK track too.
    float getVolume() const;
    void setVolume(float volume);
    void setAttachment(const QString& key, const QString& value);
    // The row order of an overlay track in the timeline editor; -1 for none.
    int getUiIndex() const { return m_uiIndex; }
    void setUiIndex(int index) { m_uiIndex = index; }
    // Appended by the material browser's preview, which takes it away again.
    bool isTemporary() const { return m_temporary; }
    void setTemporary(bool temporary) { m_temporary = temporary; }

    // The SDK track's count while one is held, else the list's.
    int getClipCount() const;
    // Null when the index is outside the list.
    CTNClip* getClipByIndex(int index) const;
    // The first clip with in point <= time < out point; null in a gap.
    CTNClip* getClipByPosition(std::int64_t time) const;
    // Of the clip at the time, or the one before it when the time lies in its first half: the clip
    // whose end is the nearest cut. Null in a gap.
    CTNClip* getClipEndingNearest(std::int64_t time) const;
    // -1 when the clip is not on this track. The index expected is looked at first.
    int indexOfClip(const CTNClip* clip, int expected = -1) const;
    // Appends to the list, which is not emptied first.
    void getClips(QList<CTNClip*>& clips) const;
    void getClips(QVector<QSharedPointer<CTNClip>>& clips) const;

    // A whole file, or the part from trim in to trim out, after the last clip: a video clip on a
    // video track, an audio clip on an audio track. Null when the SDK refuses; null after the error
    // record without an SDK track.
    CTNClip* appendClip(const QString& path);
    CTNClip* appendClip(const QString& path, std::int64_t trimIn, std::int64_t trimOut);
    // A whole file, or a part of it with the paths and name only the application keeps (empty
    // ones are not given), at a time, over what lies there.
    CTNClip* addClip(const QString& path, std::int64_t inPoint);
    CTNClip* addClip(const QString& path, std::int64_t inPoint, std::int64_t trimIn, std::int64_t trimOut,
        const QString& oriPath, const QString& reversePath, const QString& publicPath, const QString& displayName);
    // Before the clip at the index; the later clips move right.
    CTNClip* insertClip(const QString& path, std::int64_t trimIn, std::int64_t trimOut, int index);
    // The transitions beside the clip are forgotten.
    bool removeClip(int index, bool keepGap);
    // To another index; the transitions beside the old place are forgotten when the indices differ,
    // also when the SDK refuses.
    bool moveClip(int fromIndex, int toIndex);
    // To a time, the flags passed on to the SDK (insert: the clips there make room; keepGap: the
    // place left stays empty); the transitions beside the old place are forgotten.
    bool moveClipToPosition(int index, std::int64_t newInPoint, bool insert, bool keepGap);
    // The halves carry the clip's settings, speed curves rescaled to each half. False, changing
    // nothing, when the SDK refuses, or when no project document is there to carry the settings.
    bool splitClip(int index, std::int64_t position);
    // Splits the clip at the position and puts between the halves a muted four-second clip frozen
    // on the picture played there, with the clip's settings; false, the clip left whole, when the
    // split or the still is refused.
    bool insertFreezeFrame(int index, std::int64_t position);
    // Every clip takes its times from its SDK clip again, after a trim or speed change moved them.
    void updateCarriedObjects();

    // Null when none is held at the index.
    CTNTransition* getTransitionBySourceClipIndex(int index) const;
    // The video transition after the clip at the index; null when the SDK refuses, and when an
    // empty name or package id removed the one there. Null on an audio track.
    CTNVideoTransition* setBuiltinTransition(int index, const QString& name);
    CTNVideoTransition* setPackagedTransition(int index, const QString& packageId);
    // The same on an audio track; null on a video track.
    CTNAudioTransition* setBuiltinAudioTransition(int index, const QString& name);
    // The SDK is not touched.
    void forgetTransition(int index);
    // Re-keys the transitions after count clips were inserted at the index (keys from the index on
    // move up, the one before it is dropped) or removed from it (keys after it move down, its own
    // is dropped).
    void shiftTransitions(int index, int count, bool inserted);

    // The settings of a clip of this track given to another clip, of any track, through the
    // project document's clip element; false without a project document or SDK clip.
    bool copyClipSettings(const CTNClip& source, CTNClip& target, bool keepTiming);

    // The track's compact form: its attributes, clips and transitions.
    QByteArray toXml();
    // Empties the clip list and the transition map and makes them again from such a form, over the
    // SDK track, which already holds the clips and transitions.
    void reloadFromXml(const QByteArray& xml);
    // Appends a wrapper for each clip and transition the SDK track holds, to lists that are still
    // empty: a video clip gets the wrappers of its effects for a project, and is muted otherwise
    // (a template being edited); an audio clip gets the wrappers of the effects it holds.
    void rebuildTrack(bool forProject);

protected:
    explicit CTNTrack(std::uint32_t trackType);

private:
    // The SDK clips of the list, in its order, held while an edit runs.
    std::vector<CVxRefPtr<CVxProjClip>> heldSdkClips() const;
    // Brings the list in step with the SDK track after an edit: each wrapper goes to its SDK
    // clip's new place, wrappers of clips the SDK took away go, and a clip the SDK made without
    // one (the rest of a clip it cut) gets one with the settings of the clip it was cut from.
    // added, when given, wraps addedClip.
    void followSdkTrack(const std::vector<CVxRefPtr<CVxProjClip>>& before,
        const QSharedPointer<CTNClip>& added = nullptr, const CVxProjClip* addedClip = nullptr);
    // Where addedClip stands when the SDK track holds before with only addedClip put in; -1 when
    // the add changed more.
    int indexAddedAlone(const std::vector<CVxRefPtr<CVxProjClip>>& before, const CVxProjClip* addedClip) const;
    // A wrapper of the SDK clip, of the track's kind, its values loaded; not in the list.
    QSharedPointer<CTNClip> wrapSdkClip(const QString& path, CVxProjClip* clip);
    // Wraps the clip a successful add or insert made and puts the list in step; null otherwise.
    CTNClip* placeAddedClip(const QString& path, int added, const CVxRefPtr<CVxProjClip>& clip,
        const std::vector<CVxRefPtr<CVxProjClip>>& before);
    // Takes back a split of the clip at the index whose trim out was the one given.
    void rejoinSplit(int index, std::int64_t trimOut);

    std::uint32_t m_trackType;
    CVxRefPtr<CVxProjTrack> m_track;
    float m_volume = 1.0f;
    int m_uiIndex = -1;
    bool m_temporary = false;
    QList<QSharedPointer<CTNClip>> m_clips;
    QMap<int, QSharedPointer<CTNTransition>> m_transitions;
};
