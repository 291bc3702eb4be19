// The display attributes that the engine reads under the attribute lock while it plays.
#include "CVxProjVideoClip.h"

#include "CVxProjTimeline.h"
#include "IVxProjContextResources.h"
#include "SVxProjMediaInfo.h"

#include <algorithm>

namespace {

// Returns a copy made before the lock is released, so the caller never refers to a field that a
// writer may be changing. Shared locks let several readers in at once.
template <typename T> T readUnder(std::shared_mutex& lock, const T& field)
{
    std::shared_lock<std::shared_mutex> hold(lock);
    return field;
}

// T is deduced from both field and value, so the two must have the same type. Values that belong
// together need one lock around them all, as in setReferenceSize.
template <typename T> void writeUnder(std::shared_mutex& lock, T& field, T value)
{
    std::unique_lock<std::shared_mutex> hold(lock);
    field = value;
}

} // namespace

// Both numbers are read under one lock, so they come from the same setReferenceSize call. Either
// pointer may be null.
void CVxProjVideoClip::getReferenceSize(std::int32_t* width, std::int32_t* height) const
{
    std::shared_lock<std::shared_mutex> hold(m_attributeLock);
    if (width)
        *width = m_referenceSize[0];
    if (height)
        *height = m_referenceSize[1];
}

void CVxProjVideoClip::setReferenceSize(std::int32_t width, std::int32_t height)
{
    std::unique_lock<std::shared_mutex> hold(m_attributeLock);
    m_referenceSize[0] = width;
    m_referenceSize[1] = height;
}

std::int32_t CVxProjVideoClip::getReferenceFillMode() const
{
    return readUnder(m_attributeLock, m_referenceFillMode);
}

void CVxProjVideoClip::setReferenceFillMode(std::int32_t mode)
{
    writeUnder(m_attributeLock, m_referenceFillMode, mode);
}

void CVxProjVideoClip::getReferenceBackgroundColor(float rgba[4]) const
{
    std::shared_lock<std::shared_mutex> hold(m_attributeLock);
    std::copy(m_referenceBackground, m_referenceBackground + 4, rgba);
}

void CVxProjVideoClip::setReferenceBackgroundColor(const float rgba[4])
{
    std::unique_lock<std::shared_mutex> hold(m_attributeLock);
    std::copy(rgba, rgba + 4, m_referenceBackground);
}

float CVxProjVideoClip::getReferenceBackgroundBlurRadius() const
{
    return readUnder(m_attributeLock, m_referenceBlurRadius);
}

void CVxProjVideoClip::setReferenceBackgroundBlurRadius(float radius)
{
    writeUnder(m_attributeLock, m_referenceBlurRadius, radius);
}

std::int32_t CVxProjVideoClip::getDecodeTemporalLayer() const
{
    return readUnder(m_attributeLock, m_decodeTemporalLayer);
}

std::int32_t CVxProjVideoClip::getExtraRotation() const
{
    return readUnder(m_attributeLock, m_extraRotation);
}

void CVxProjVideoClip::setExtraRotation(std::int32_t quarterTurns)
{
    writeUnder(m_attributeLock, m_extraRotation, quarterTurns);
}

std::int32_t CVxProjVideoClip::getImageMotionMode() const
{
    return readUnder(m_attributeLock, m_imageMotionMode);
}

void CVxProjVideoClip::setImageMotionMode(std::int32_t mode)
{
    writeUnder(m_attributeLock, m_imageMotionMode, mode);
}

void CVxProjVideoClip::getImageMotionROI(SVxRegion* start, SVxRegion* end) const
{
    std::shared_lock<std::shared_mutex> hold(m_attributeLock);
    if (start)
        *start = m_startRegion;
    if (end)
        *end = m_endRegion;
}

void CVxProjVideoClip::setImageMotionROI(const SVxRegion& start, const SVxRegion& end)
{
    std::unique_lock<std::shared_mutex> hold(m_attributeLock);
    m_startRegion = start;
    m_endRegion = end;
}

bool CVxProjVideoClip::isImageMotionAnimationEnabled() const
{
    return readUnder(m_attributeLock, m_imageMotionEnabled);
}

void CVxProjVideoClip::setImageMotionAnimationEnabled(bool enabled)
{
    writeUnder(m_attributeLock, m_imageMotionEnabled, enabled);
}

bool CVxProjVideoClip::isSoftwareDecodingUsed() const
{
    return readUnder(m_attributeLock, m_softwareDecoding);
}

void CVxProjVideoClip::setSoftwareDecodingUsed(bool used)
{
    writeUnder(m_attributeLock, m_softwareDecoding, used);
}

bool CVxProjVideoClip::isAmbiguousCropDisabled() const
{
    return readUnder(m_attributeLock, m_ambiguousCropDisabled);
}

void CVxProjVideoClip::setDisableAmbiguousCrop(bool disabled)
{
    writeUnder(m_attributeLock, m_ambiguousCropDisabled, disabled);
}

std::int32_t CVxProjVideoClip::getBlendingMode() const
{
    return readUnder(m_attributeLock, m_blendingMode);
}

void CVxProjVideoClip::setBlendingMode(std::int32_t mode)
{
    writeUnder(m_attributeLock, m_blendingMode, mode);
}

float CVxProjVideoClip::getOpacity() const
{
    return readUnder(m_attributeLock, m_opacity);
}

std::int64_t CVxProjVideoClip::getFreezeFrameTrimPos() const
{
    return readUnder(m_attributeLock, m_freezeFramePosition);
}

void CVxProjVideoClip::setFreezeFrameTrimPos(std::int64_t position)
{
    // The timeline is told before the value changes, and the attribute lock is not held during
    // that call.
    notifyTimelineChanged(getTimeline());
    writeUnder(m_attributeLock, m_freezeFramePosition, position);
}

bool CVxProjVideoClip::isFreezeFrameEnabled() const
{
    return readUnder(m_attributeLock, m_freezeFrameEnabled);
}

void CVxProjVideoClip::setFreezeFrameEnabled(bool enabled)
{
    notifyTimelineChanged(getTimeline());
    writeUnder(m_attributeLock, m_freezeFrameEnabled, enabled);
}

// Without the gate the answer is false. With it, an image gives true unless its motion mode is 2,
// the initial value, and other clips give true while m_regionOfInterest is false.
bool CVxProjVideoClip::isOriginalRender() const
{
    std::shared_lock<std::shared_mutex> hold(m_attributeLock);
    if (!m_renderGate)
        return false;
    if (m_isImage)
        return m_imageMotionMode != 2;
    return !m_regionOfInterest;
}

void CVxProjVideoClip::setRenderGate(bool gate)
{
    writeUnder(m_attributeLock, m_renderGate, gate);
}

bool CVxProjVideoClip::isPropertyVideoFxEnabled() const
{
    return readUnder(m_attributeLock, m_propertyEffectEnabled);
}

void CVxProjVideoClip::enablePropertyVideoFx(bool enabled)
{
    // Called for its side effect, also when enabled is false: it makes the property effect if
    // there is none yet. The flag is written even if that fails.
    getPropertyVideoFx();
    writeUnder(m_attributeLock, m_propertyEffectEnabled, enabled);
}

// applyImageMotionDefaults looks up getFilePath(), so the base class gets the path first. The
// media kind has to be set before this call for an image to receive its regions; otherwise
// updateImageMotionDefaults can supply them later.
void CVxProjVideoClip::setFilePath(const CVxString& path)
{
    CVxProjClip::setFilePath(path);
    applyImageMotionDefaults();
}

void CVxProjVideoClip::updateImageMotionDefaults()
{
    if (m_isImage && !isDetached())
        applyImageMotionDefaults();
}

namespace {

// A box with y pointing up, so top is larger than bottom.
struct SBox {
    float left;
    float top;
    float right;
    float bottom;
};

// Keeps the box inside the image: a box that sticks out on one side moves in by its overhang.
void moveInside(SBox& box, const SBox& image)
{
    if (box.left < image.left) {
        // The opposite side moves first, because the overhang is worked out from the old value of
        // the side that sticks out.
        box.right += image.left - box.left;
        box.left = image.left;
    } else if (box.right > image.right) {
        box.left -= box.right - image.right;
        box.right = image.right;
    }
    if (box.bottom < image.bottom) {
        box.top += image.bottom - box.bottom;
        box.bottom = image.bottom;
    } else if (box.top > image.top) {
        // Example: a 1920x1080 image on a frame of the same shape gets an end box from 612 down to
        // -252. It sticks out 72 above the top at 540, so it becomes 540 to -324 and keeps its
        // height of 864.
        box.bottom -= box.top - image.top;
        box.top = image.top;
    }
}

// Maps the image to -1..1 on both axes, so the whole image gives { -1, 1, 1, -1 }. The image's
// width and height must not be zero.
CVxProjVideoClip::SVxRegion normalised(const SBox& box, const SBox& image)
{
    const auto x = [&](float v) { return (v - image.left) / (image.right - image.left) * 2 - 1; };
    const auto y = [&](float v) { return (v - image.bottom) / (image.top - image.bottom) * 2 - 1; };
    return { x(box.left), y(box.top), x(box.right), y(box.bottom) };
}

SBox boxAround(float centreX, float centreY, float width, float height)
{
    return { centreX - width / 2, centreY + height / 2, centreX + width / 2, centreY - height / 2 };
}

} // namespace

// Replaces both motion regions, including ones set through setImageMotionROI. The start box is the
// largest centred one with the frame's shape; the end box is 0.8 times that size, its centre a
// third of the way up to the top edge. Example: a 4000x3000 image on a 1920x1080 frame with square
// pixels gives a 4000x2250 start box, { -1, 0.75, 1, -0.75 }, and a 3200x1800 end box centred at y
// = 500, about { -0.8, 0.93, 0.8, -0.27 }.
void CVxProjVideoClip::applyImageMotionDefaults()
{
    CVxProjTimeline* timeline = getTimeline();
    SVxProjMediaInfo media;
    if (!timeline || isDetached() || !contextResources()->getAVFileInfo(getFilePath(), &media))
        return;
    if (!m_isImage)
        return;
    std::int32_t w = media.width;
    std::int32_t h = media.height;
    // Rotations 1 and 3 exchange the sides: 4000x3000 is then fitted as 3000x4000.
    if (media.rotation == 1 || media.rotation == 3)
        std::swap(w, h);
    // Both sizes are used as divisors below, here and in normalised().
    if (w <= 0 || h <= 0)
        return;
    const SVxProjVideoSettings& video = timeline->videoSettings();
    const float aspect = float(video.pixelAspectRatio.num) / float(video.pixelAspectRatio.den) * float(video.width)
        / float(video.height);
    const float left = float(-(w / 2));
    const float top = float(h / 2);
    const SBox image { left, top, left + float(w), top - float(h) };
    // An image wider than the frame keeps its full height and loses width; otherwise it keeps its
    // full width and loses height.
    const bool wider = aspect < float(w) / float(h);
    const float boxWidth = wider ? aspect * float(h) : float(w);
    const float boxHeight = wider ? float(h) : float(w) / aspect;
    // Computed from the edges because w / 2 drops the half of an odd size: for w = 5 the image
    // runs from -2 to 3 and its centre is 0.5, not 0.
    const float centreX = (image.left + image.right) / 2;
    const float centreY = (image.top + image.bottom) / 2;
    SBox start = boxAround(centreX, centreY, boxWidth, boxHeight);
    SBox end = boxAround(centreX, centreY + (image.top - centreY) / 3, boxWidth * 0.8f, boxHeight * 0.8f);
    moveInside(start, image);
    moveInside(end, image);
    setImageMotionROI(normalised(start, image), normalised(end, image));
}
