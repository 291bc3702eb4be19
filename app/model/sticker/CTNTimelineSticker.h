#pragma once

#include "CTNTimelineFxFilter.h"
#include "CTNTimelineObj.h"
#include "CVxPointF.h"
#include "CVxRefCountedObjBase.h"

#include <QString>
#include <QVector>

#include <cstdint>

class CVxProjTimelineAnimatedSticker;

// An animated sticker of the timeline, under the rule of the caption wrappers: getters answer from
// the SDK sticker while one is held, else from the copy; setters change nothing without one (the
// volume is kept in any case). The animation ids and lengths are the ones set here, never read at
// binding.
//
// Threads: GUI thread only.
class CTNTimelineSticker : public CTNTimelineObj, public CTNTimelineFxFilter {
    Q_OBJECT

public:
    CTNTimelineSticker(std::int64_t inPoint, std::int64_t duration, const QString& packageId);
    ~CTNTimelineSticker() override;

    void setVxsSticker(CVxProjTimelineAnimatedSticker* sticker);
    void getVxsSticker(CVxRefPtr<CVxProjTimelineAnimatedSticker>* out) const;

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
    void setVerticalFlip(bool flip);
    void setOpacity(float opacity);
    // The left gain; the setter sets both.
    float getVolume() const;
    void setVolume(float volume);
    bool hasAudio() const;

    void setCurrentKeyFrameTime(std::int64_t time);
    bool getTransformKeyFrameControlPoint(const char* name, QPointF* first, QPointF* second) const;
    bool setTransformKeyFrameControlPoint(const char* name, const QPointF& first, const QPointF& second);
    void getBoundingVertices(QVector<CVxPointF>* points) const;

    QString getAttachment(const QString& key) const;
    void setAttachment(const QString& key, const QString& value);

    // The editor's row of the sticker, set by the draft reader and the track list.
    int uiIndex = 0;

private:
    CVxRefPtr<CVxProjTimelineAnimatedSticker> m_sticker;
    float m_scale = 1.0f;
    float m_rotation = 0.0f;
    CVxPointF m_translation;
    bool m_horizontalFlip = false;
    QString m_packageId;
    QString m_customImage;
    float m_volume = 1.0f;
    QString m_periodAnimationId;
    QString m_inAnimationId;
    QString m_outAnimationId;
    int m_animationPeriod = 0;
    int m_inAnimationDuration = 0;
    int m_outAnimationDuration = 0;
};
