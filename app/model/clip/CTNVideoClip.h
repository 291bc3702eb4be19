#pragma once

#include "CTNClip.h"

#include <QPointF>
#include <QSize>

#include <array>

class CTNVideoClipFilter;
class CVxProjVideoClip;

// A clip of a video track: the clip's display settings (rotation, image motion, blending, freeze
// frame, crop), the wrappers of its effect list, raw effect list (applied before the clip's
// placement) and property effect ("Positioner"), and what it carries when it is the transparent
// clip under a track caption or sticker.
//
// Topics: settings and loading (CTNVideoClip.cpp), effects (_effects.cpp).
class CTNVideoClip : public CTNClip {
    Q_OBJECT

public:
    // Left, top, right, bottom in the canvas's normalised coordinates, y upwards.
    using Region = std::array<float, 4>;

    CTNVideoClip(const QString& path, CTNTrack* track);
    ~CTNVideoClip() override;

    // What the clip carries: 0 nothing (a media clip), 1 a track sticker, 2 or 4 a track caption,
    // 5 a track compound caption.
    int getClipType() const { return m_clipType; }
    void setClipType(int type) { m_clipType = type; }
    bool isBlankClip() const { return m_blankClip; }
    void setBlankClip(bool blank) { m_blankClip = blank; }
    bool isSplitAudio() const { return m_splitAudio; }
    void setSplitAudio(bool split) { m_splitAudio = split; }

    // Whether the engine places the clip through its property effect, which the SDK clip makes
    // when it is switched on.
    bool isDisableAmbiguousCrop() const;
    // Also the SDK clip's engine-side flag, and the property effect's own switch when on and the
    // clip has a property wrapper.
    void setDisableAmbiguousCrop(bool disable);
    bool isFreezeFrameEnabled() const;
    void setFreezeFrameEnabled(bool enabled);
    void setFreezeFrameTrimPos(std::int64_t position);
    int getBlendingMode() const;
    void setBlendingMode(int mode);
    void setImageMotionAnimationEnabled(bool enabled);
    void setImageMotionMode(int mode);
    // The SDK clip's when it is found, else the kept ones.
    void getImageMotionROI(Region* start, Region* end) const;
    // The SDK clip takes them when it is found; they are kept in any case.
    void setImageMotionROI(const Region& start, const Region& end);
    void setRawVideoFx(bool raw);
    bool isRawVideoFx() const { return m_rawVideoFx; }
    // Quarter turns, 0 to 3.
    void setExtraRotation(int quarterTurns);
    // Whether the SDK clip is in a timeline; false without one.
    bool isInTimeline() const;
    // The upright size of the first video stream of the clip's file, the picture that the engine
    // fits into the frame; empty when the streaming context cannot tell.
    QSize getPictureSize() const;
    // Kept here only: the crop editor's view of the clip.
    void setCropInfo(const QPointF& translation, float scale);
    QPointF getCropTranslation() const { return m_cropTranslation; }
    float getCropScale() const { return m_cropScale; }

    int getFxCount() const;
    int getRawFxCount() const;
    // The wrapper of the SDK clip's effect at the index; null without one.
    CTNVideoClipFilter* getFxByIndex(int index) const;
    CTNVideoClipFilter* getRawFxByIndex(int index) const;
    // A built-in effect by name at the end of a list, or before the index of the raw list (at its
    // end past it); null when the SDK refuses it.
    CTNVideoClipFilter* appendBuiltinFx(const QString& name);
    // The installed video effect package of the id at the end of the effect list; null when the
    // SDK refuses it.
    CTNVideoClipFilter* appendPackagedFx(const QString& packageId);
    CTNVideoClipFilter* appendRawBuiltinFx(const QString& name);
    CTNVideoClipFilter* insertRawBuiltinFx(const QString& name, int index);
    bool removeFx(int index);
    bool removeRawFx(int index);
    // The wrapper of the effect the SDK clip holds at the index of a list; when it has none, a new
    // one of the name, appended to that list's wrappers. Null when the SDK clip holds none there.
    CTNVideoClipFilter* wrapFx(const QString& name, int index, bool raw);
    // The wrapper of the clip's "Positioner", made by the SDK on first use and attached again on
    // every call; null, after the info record, without an SDK clip.
    CTNVideoClipFilter* getPropertyVideoFx();
    // Whether getPropertyVideoFx gives an effect, without attaching its wrapper again.
    bool hasPropertyVideoFx() const;
    // Wraps the effects an SDK clip holds, with the tags the application keeps on them.
    void rebuildFxWrappers(CVxProjVideoClip* clip);

    using CTNClip::loadFromVxsClip;
    // Also keeps the display settings, and has the SDK clip decoded in software unless the
    // settings allow hardware decoding.
    void loadFromVxsClip(CVxProjVideoClip* clip);

private:
    CVxProjVideoClip* videoClip() const;
    void wrapEffects(CVxProjVideoClip* clip, bool raw);

    int m_clipType = 0;
    int m_extraRotation = 0;
    bool m_imageMotionEnabled = false;
    int m_imageMotionMode = 2;
    Region m_startRegion { -1, 1, 1, -1 };
    Region m_endRegion { -1, 1, 1, -1 };
    int m_blendingMode = 0;
    bool m_rawVideoFx = false;
    bool m_disableAmbiguousCrop = false;
    bool m_freezeFrameEnabled = false;
    std::int64_t m_freezeFrameTrimPos = 0;
    QVector<QSharedPointer<CTNVideoClipFilter>> m_fxs;
    QVector<QSharedPointer<CTNVideoClipFilter>> m_rawFxs;
    QSharedPointer<CTNVideoClipFilter> m_propertyFx;
    QPointF m_cropTranslation;
    float m_cropScale = 1.0f;
    bool m_blankClip = false;
    bool m_splitAudio = false;
};
