#pragma once

#include "CVxPointF.h"
#include "CVxRefCountedObjBase.h"

#include <QString>
#include <QVector>

#include <cstdint>

// The look of an animated sticker of the timeline or of a track (its package, custom image,
// animations, transform, flips, opacity and sound) over the SDK sticker it holds a count of:
// getters answer from the SDK sticker while one is bound, else from the copy kept at binding and
// by the setters here; setters change nothing without one, the volume excepted, which is kept in
// any case. The animation ids and lengths are the ones set here, never read at binding; an
// animation id is kept only when the SDK took its package.
//
// Made for CVxProjTimelineAnimatedSticker and CVxProjTrackAnimatedSticker.
// Threads: GUI thread only.
template <typename Sticker> class TTNStickerLook {
public:
    void getVxsSticker(CVxRefPtr<Sticker>* out) const;

    const QString& getPackageId() const { return m_packageId; }
    const QString& getCustomImage() const { return m_customImage; }
    bool applyStickerInAnimation(const QString& id);
    bool applyStickerOutAnimation(const QString& id);
    bool applyStickerPeriodAnimation(const QString& id);
    QString getInAnimationId() const;
    QString getOutAnimationId() const;
    QString getPeriodAnimationId() const;
    int getAnimationPeriod() const;
    void setAnimationPeriod(int milliseconds);
    int getInAnimationDuration() const;
    void setInAnimationDuration(int milliseconds);
    int getOutAnimationDuration() const;
    void setOutAnimationDuration(int milliseconds);

    float getScale() const;
    void setScale(float scale);
    float getRotationZ() const;
    void setRotationZ(float degrees);
    CVxPointF getTranslation() const;
    void setTranslation(const CVxPointF& translation);
    bool isHorizontalFlip() const;
    void setHorizontalFlip(bool flip);
    bool isVerticalFlip() const;
    void setVerticalFlip(bool flip);
    float getOpacity() const;
    void setOpacity(float opacity);
    // The left gain; the setter sets both.
    float getVolume() const;
    void setVolume(float volume);
    // The time in the sticker the transform is read and written at.
    void setCurrentKeyFrameTime(std::int64_t time);
    void getBoundingVertices(QVector<CVxPointF>* points) const;

protected:
    explicit TTNStickerLook(const QString& packageId);
    ~TTNStickerLook();

    // Null lets the held one go and keeps the copy.
    void bindLook(Sticker* sticker);
    Sticker* sdkSticker() const { return m_sticker.get(); }

private:
    CVxRefPtr<Sticker> m_sticker;
    float m_scale = 1.0f;
    float m_rotation = 0.0f;
    CVxPointF m_translation;
    bool m_horizontalFlip = false;
    bool m_verticalFlip = false;
    QString m_packageId;
    QString m_customImage;
    float m_volume = 1.0f;
    float m_opacity = 1.0f;
    QString m_periodAnimationId;
    QString m_inAnimationId;
    QString m_outAnimationId;
    int m_animationPeriod = 0;
    int m_inAnimationDuration = 0;
    int m_outAnimationDuration = 0;
};

class CVxProjTimelineAnimatedSticker;
class CVxProjTrackAnimatedSticker;
extern template class TTNStickerLook<CVxProjTimelineAnimatedSticker>;
extern template class TTNStickerLook<CVxProjTrackAnimatedSticker>;
