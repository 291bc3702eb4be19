#pragma once

#include "CVxRefCountedObjBase.h"
#include "TNAutoCaptionList.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <cstdint>

class CTNAudioClipFilter;
class CTNTrack;
class CVxProjClip;

// The application's object for one clip of a track. It never keeps its SDK clip: it finds it on
// every call as the SDK track's clip at its own index in its track's list, so that it stays right
// after clips before it come and go (the index it was last found at is looked at first). Every change goes to the SDK clip first; getters prefer the
// SDK clip and fall back to the values kept from the last load or change, and a clip whose track
// is gone answers from those alone and refuses what needs the SDK clip. It also keeps what only
// the application knows of the clip (its paths, the name shown) and the wrappers of its audio
// effects.
//
// Owned by its track through a QSharedPointer; it owns its effect wrappers the same way.
//
// Topics: lookup, values and loading (CTNClip.cpp), changes (_changes.cpp), audio effects
// (_audio.cpp), bound captions (_captions.cpp).
//
// Threads: GUI thread only.
class CTNClip : public QObject {
    Q_OBJECT

public:
    static constexpr int kVideoClip = 0;
    static constexpr int kAudioClip = 1;

    ~CTNClip() override;

    int getClipKind() const { return m_clipKind; }
    CTNTrack* getTrack() const;
    // Null when the track is gone or does not hold this clip.
    CVxProjClip* getVxsProjClip() const;
    // out receives the SDK clip with a count of its own; left alone without one.
    void getVxsProjClipRef(CVxRefPtr<CVxProjClip>* out) const;

    const QString& getFilePath() const { return m_filePath; }
    // The reversed copy of the media in use, and the media before any reversal.
    const QString& getReversePath() const { return m_reversePath; }
    void setReversePath(const QString& path) { m_reversePath = path; }
    const QString& getOriPath() const { return m_oriPath; }
    void setOriPath(const QString& path) { m_oriPath = path; }
    // The media's public (cloud) path and the name shown for it; empty at first.
    const QString& getPublicPath() const { return m_publicPath; }
    void setPublicPath(const QString& path) { m_publicPath = path; }
    const QString& getDisplayName() const { return m_displayName; }
    void setDisplayName(const QString& name) { m_displayName = name; }
    // The four above as another clip of the same media has them.
    void takePathsOf(const CTNClip& source);

    std::int64_t getInPoint() const;
    std::int64_t getOutPoint() const;
    std::int64_t getTrimIn() const;
    std::int64_t getTrimOut() const;
    float getSpeed() const;
    QString getCurvesVariableSpeedString() const;
    // False without an SDK clip.
    bool isCurvesVariableSpeed() const;
    bool isKeepAudioPitch() const;
    // The left gain.
    float getVolumeGain() const;
    std::int64_t getAudioFadeInDuration() const;
    std::int64_t getAudioFadeOutDuration() const;
    // The SDK clip's index in its SDK track; 0 without one.
    int getIndex() const;
    // The track's index in its timeline; 0 when the track is gone.
    int getTrackIndex() const;
    // Through speed and curve; t unchanged without an SDK clip.
    std::int64_t getClipPosByTimelinePos(std::int64_t position) const;
    std::int64_t getTimelinePosByClipPos(std::int64_t position) const;
    // Empty without an SDK clip.
    QString getAttachment(const QString& key) const;

    // The trim now in force; -1, changing nothing, without an SDK clip. With ripple the later clips
    // move and the track's clips bring along what they carry.
    std::int64_t changeTrimInPoint(std::int64_t trimIn, bool ripple);
    std::int64_t changeTrimOutPoint(std::int64_t trimOut, bool ripple);
    // Only while the track lives: speed and pitch flag are kept even when the SDK clip is not found.
    void changeSpeed(float speed, bool keepAudioPitch);
    bool changeCurvesVariableSpeed(const QString& curve, bool keepAudioPitch);
    void moveTrimPoint(std::int64_t offset);
    // The SDK refuses a file it cannot read or of the other media kind. The path becomes the
    // reverse path when isReverse, else the original path, the reverse path emptied on
    // clearReverse.
    bool changeFilePath(const QString& path, bool isReverse, bool clearReverse);
    // Both channels.
    void setVolumeGain(float gain);
    void setAudioFadeInDuration(std::int64_t duration);
    void setAudioFadeOutDuration(std::int64_t duration);
    void setAttachment(const QString& key, const QString& value);
    void removeAttachment(const QString& key);

    // The wrappers follow the SDK clip's audio effect list.
    int getAudioFxCount() const;
    // The wrapper of the SDK clip's audio effect at the index; null without one.
    CTNAudioClipFilter* getAudioFxByIndex(int index) const;
    // A built-in audio effect at the end of the list; null when the SDK refuses it.
    CTNAudioClipFilter* appendAudioFx(const QString& name);
    bool removeAudioFx(int index);
    // A wrapper for each audio effect the SDK clip holds, in place of those there were.
    void rebuildAudioFxWrappers();
    // The wrapper of the audio effect the SDK clip holds at the index; when it has none, a new one of
    // the name, appended to the wrappers. Null when the SDK clip holds none there.
    CTNAudioClipFilter* wrapAudioFx(const QString& name, int index);
    // A new wrapper of the clip's "Audio Volume" effect on every call (the SDK makes the effect
    // once), which the caller shares; null without an SDK clip.
    QSharedPointer<CTNAudioClipFilter> getAudioVolumeFx();

    TNAutoCaptionList getAutoCaptionList() const;
    QString getAutoCaptionListText() const;
    void setAutoCaptionList(const TNAutoCaptionList& list);
    void addAutoCaption(int key, std::int64_t time);
    // Pairs of the list with a negative time are left out.
    void addAutoCaptions(const TNAutoCaptionList& list);
    void removeAutoCaption(int key, std::int64_t time);
    void removeAutoCaptions(const TNAutoCaptionList& list);
    // The pair moves; nothing is added when the new key already holds the new time.
    void moveAutoCaption(int oldKey, std::int64_t oldTime, int newKey, std::int64_t newTime);

    // The SDK clip's times after its track changed them; nothing without an SDK clip.
    void refreshFromVxs();
    // Keeps the SDK clip's times, gain, speed, curve, pitch flag and fades; nothing for null.
    void loadFromVxsClip(const CVxProjClip* clip);

protected:
    CTNClip(int clipKind, const QString& path, CTNTrack* track);

    // A change the SDK clip (of kind Clip) takes first; refused, the kept value unchanged, without one.
    template <typename Clip, typename Param, typename T> void setOnSdk(void (Clip::*set)(Param), T value, T& kept)
    {
        Clip* clip = static_cast<Clip*>(getVxsProjClip());
        if (!clip)
            return;
        (clip->*set)(value);
        kept = value;
    }

private:
    // The SDK clip's value when the clip is reachable, else the one kept.
    template <typename T, typename Value> T sdkValueOr(Value (CVxProjClip::*get)() const, T kept) const;
    void keepTrimsOf(const CVxProjClip& clip, bool ripple);
    // The SDK clip's out point, and every wrapper of the track refreshed when it moved from before.
    void keepOutPointOf(const CVxProjClip& clip, std::int64_t before);

    int m_clipKind;
    QPointer<CTNTrack> m_track;
    // Only a hint: checked against the track's list on every look-up, so it can never be stale.
    mutable int m_lastIndex = -1;
    QString m_filePath;
    QString m_reversePath;
    QString m_oriPath;
    QString m_publicPath;
    QString m_displayName;
    std::int64_t m_trimIn = 0;
    std::int64_t m_trimOut = 0;
    std::int64_t m_inPoint = 0;
    std::int64_t m_outPoint = 0;
    float m_volumeGain = 1.0f;
    float m_speed = 1.0f;
    QString m_curvesSpeedString;
    bool m_keepAudioPitch = false;
    std::int64_t m_fadeInDuration = 0;
    std::int64_t m_fadeOutDuration = 0;
    QVector<QSharedPointer<CTNAudioClipFilter>> m_audioFxs;
    QSharedPointer<CTNAudioClipFilter> m_volumeFx;
};
