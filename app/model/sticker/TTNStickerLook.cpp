/*
 * Keeps a copy of a sticker's look beside a counted reference to the SDK sticker. Binding swaps
 * the reference and, for a non-null sticker, refreshes part of the copy. While bound, getters ask
 * the SDK sticker and setters write to it first and to the copy second, so the copy can answer
 * once the sticker is let go. The bodies are templates kept out of the header, so other sources
 * link against the two instantiations at the end.
 */
#include "TTNStickerLook.h"

#include "CVxAppFxInstance.h"
#include "CVxFxArbitraryData.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTrackAnimatedSticker.h"

#include <vector>

template <typename Sticker>
TTNStickerLook<Sticker>::TTNStickerLook(const QString& packageId)
    : m_packageId(packageId)
{
}

template <typename Sticker> TTNStickerLook<Sticker>::~TTNStickerLook() = default;

template <typename Sticker> void TTNStickerLook<Sticker>::bindLook(Sticker* sticker)
{
    // Has to come first: getTranslation and getVolume below read through m_sticker and would hand
    // back the old copy if it were still null.
    m_sticker = VxShareRef(sticker);
    if (!sticker)
        return;
    m_scale = sticker->getScale();
    m_rotation = sticker->getRotationZ();
    m_translation = getTranslation();
    m_horizontalFlip = sticker->isHorizontalFlip();
    m_verticalFlip = sticker->isVerticalFlip();
    // This is the one place the custom image is written. Without an effect instance it becomes
    // empty, so the image of a previous binding does not linger.
    const CVxAppFxInstance* instance = sticker->effectInstance();
    m_customImage = instance ? instance->getStringParam("Ext Image1").toQString() : QString();
    m_volume = getVolume();
    m_opacity = sticker->getOpacity();
}

// Leaves out untouched when nothing is bound, so a caller that tests the result must pass in a
// null reference.
template <typename Sticker> void TTNStickerLook<Sticker>::getVxsSticker(CVxRefPtr<Sticker>* out) const
{
    if (out && m_sticker)
        *out = m_sticker;
}

template <typename Sticker> bool TTNStickerLook<Sticker>::applyStickerInAnimation(const QString& id)
{
    // An unbound sticker and an id the SDK turns down look the same to the caller, and the
    // previous id stays recorded in both cases.
    if (!m_sticker || !m_sticker->applyInAnimation(CVxString::fromQString(id)))
        return false;
    m_inAnimationId = id;
    return true;
}

template <typename Sticker> bool TTNStickerLook<Sticker>::applyStickerOutAnimation(const QString& id)
{
    if (!m_sticker || !m_sticker->applyOutAnimation(CVxString::fromQString(id)))
        return false;
    m_outAnimationId = id;
    return true;
}

template <typename Sticker> bool TTNStickerLook<Sticker>::applyStickerPeriodAnimation(const QString& id)
{
    if (!m_sticker || !m_sticker->applyPeriodAnimation(CVxString::fromQString(id)))
        return false;
    m_periodAnimationId = id;
    return true;
}

template <typename Sticker> QString TTNStickerLook<Sticker>::getInAnimationId() const
{
    // An animation the SDK sticker already had at binding shows here while bound, but is gone
    // after unbinding, because bindLook does not copy it.
    return m_sticker ? m_sticker->inAnimationId().toQString() : m_inAnimationId;
}

template <typename Sticker> QString TTNStickerLook<Sticker>::getOutAnimationId() const
{
    return m_sticker ? m_sticker->outAnimationId().toQString() : m_outAnimationId;
}

template <typename Sticker> QString TTNStickerLook<Sticker>::getPeriodAnimationId() const
{
    return m_sticker ? m_sticker->periodAnimationId().toQString() : m_periodAnimationId;
}

template <typename Sticker> int TTNStickerLook<Sticker>::getAnimationPeriod() const
{
    return m_sticker ? m_sticker->getAnimationPeriod() : m_animationPeriod;
}

template <typename Sticker> void TTNStickerLook<Sticker>::setAnimationPeriod(int milliseconds)
{
    if (!m_sticker)
        return;
    m_sticker->setAnimationPeriod(milliseconds);
    // The copy takes the requested value as it is; setTranslation is the one setter that reads the
    // result back.
    m_animationPeriod = milliseconds;
}

template <typename Sticker> int TTNStickerLook<Sticker>::getInAnimationDuration() const
{
    return m_sticker ? m_sticker->getInAnimationDuration() : m_inAnimationDuration;
}

template <typename Sticker> void TTNStickerLook<Sticker>::setInAnimationDuration(int milliseconds)
{
    if (!m_sticker)
        return;
    m_sticker->setInAnimationDuration(milliseconds);
    m_inAnimationDuration = milliseconds;
}

template <typename Sticker> int TTNStickerLook<Sticker>::getOutAnimationDuration() const
{
    return m_sticker ? m_sticker->getOutAnimationDuration() : m_outAnimationDuration;
}

template <typename Sticker> void TTNStickerLook<Sticker>::setOutAnimationDuration(int milliseconds)
{
    if (!m_sticker)
        return;
    m_sticker->setOutAnimationDuration(milliseconds);
    m_outAnimationDuration = milliseconds;
}

template <typename Sticker> float TTNStickerLook<Sticker>::getScale() const
{
    return m_sticker ? m_sticker->getScale() : m_scale;
}

template <typename Sticker> void TTNStickerLook<Sticker>::setScale(float scale)
{
    if (!m_sticker)
        return;
    m_sticker->setScale(scale);
    m_scale = scale;
}

template <typename Sticker> float TTNStickerLook<Sticker>::getRotationZ() const
{
    return m_sticker ? m_sticker->getRotationZ() : m_rotation;
}

template <typename Sticker> void TTNStickerLook<Sticker>::setRotationZ(float degrees)
{
    if (!m_sticker)
        return;
    m_sticker->setRotationZ(degrees);
    m_rotation = degrees;
}

template <typename Sticker> CVxPointF TTNStickerLook<Sticker>::getTranslation() const
{
    if (!m_sticker)
        return m_translation;
    CVxPointF translation;
    m_sticker->getTranslation(&translation.x, &translation.y);
    return translation;
}

template <typename Sticker> void TTNStickerLook<Sticker>::setTranslation(const CVxPointF& translation)
{
    if (!m_sticker)
        return;
    m_sticker->setTranslation(translation.x, translation.y);
    // Read back from the SDK sticker, so the copy holds the position it reports rather than the
    // one asked for.
    m_translation = getTranslation();
}

template <typename Sticker> bool TTNStickerLook<Sticker>::isHorizontalFlip() const
{
    return m_sticker ? m_sticker->isHorizontalFlip() : m_horizontalFlip;
}

template <typename Sticker> void TTNStickerLook<Sticker>::setHorizontalFlip(bool flip)
{
    if (!m_sticker)
        return;
    m_sticker->setHorizontalFlip(flip);
    m_horizontalFlip = flip;
}

template <typename Sticker> bool TTNStickerLook<Sticker>::isVerticalFlip() const
{
    return m_sticker ? m_sticker->isVerticalFlip() : m_verticalFlip;
}

template <typename Sticker> void TTNStickerLook<Sticker>::setVerticalFlip(bool flip)
{
    if (!m_sticker)
        return;
    m_sticker->setVerticalFlip(flip);
    m_verticalFlip = flip;
}

template <typename Sticker> float TTNStickerLook<Sticker>::getOpacity() const
{
    return m_sticker ? m_sticker->getOpacity() : m_opacity;
}

template <typename Sticker> void TTNStickerLook<Sticker>::setOpacity(float opacity)
{
    if (!m_sticker)
        return;
    m_sticker->setOpacity(opacity);
    m_opacity = opacity;
}

template <typename Sticker> float TTNStickerLook<Sticker>::getVolume() const
{
    if (!m_sticker)
        return m_volume;
    // Gains of 0.25 left and 0.75 right give 0.25; the right one is fetched because the call
    // returns both.
    float left = 0;
    float right = 0;
    m_sticker->getVolumeGain(&left, &right);
    return left;
}

template <typename Sticker> void TTNStickerLook<Sticker>::setVolume(float volume)
{
    if (m_sticker)
        m_sticker->setVolumeGain(volume, volume);
    // Stored outside the check, so 0.5 set without a sticker reads back as 0.5. It is not passed
    // on later: the next bindLook replaces it with the gain of the new sticker.
    m_volume = volume;
}

// No copy is kept, so a time set while unbound is lost. Call it before the transform setters it is
// meant for.
template <typename Sticker> void TTNStickerLook<Sticker>::setCurrentKeyFrameTime(std::int64_t time)
{
    if (m_sticker)
        m_sticker->setCurrentKeyFrameTime(time);
}

template <typename Sticker> void TTNStickerLook<Sticker>::getBoundingVertices(QVector<CVxPointF>* points) const
{
    // Without a sticker the caller's points stay as they were; otherwise they are replaced, not
    // appended to.
    if (!m_sticker || !points)
        return;
    std::vector<CVxPointF> corners;
    m_sticker->getStickerBoundingVertices(corners);
    *points = QVector<CVxPointF>(corners.begin(), corners.end());
}

// These match the extern template declarations in the header. Another sticker type needs a line in
// both places, or its users fail to link.
template class TTNStickerLook<CVxProjTimelineAnimatedSticker>;
template class TTNStickerLook<CVxProjTrackAnimatedSticker>;
