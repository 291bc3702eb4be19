/*
 * Answers the engine's questions about one clip by reading the owning description at the time of
 * the call. Effects are addressed by their position in the clip's list, and each lookup checks
 * that position and whether the effect is video or audio. The placement, volume and fill answers
 * are fixed values that leave the clip unchanged in the frame.
 */
#include "CVxStreamingCaptureFxClipCallback_p.h"

#include "CVxAppFxDesc.h"
#include "CVxStreamingCaptureFxDesc.h"
#include "SVxEffectQueryInfo.h"

#include <algorithm>
#include <cstring>

namespace {

// Left, top, right, bottom: the whole frame.
constexpr float kFullFrame[4] = { -1.0f, 1.0f, 1.0f, -1.0f };
constexpr float kReferenceBlurRadius = 64.0f;

} // namespace

// Kind 0 has to be split off here and in effectAt, because capture effects are stored in entries
// with extra data while clip effects are plain instance pointers.
std::size_t CVxStreamingCaptureFxClipCallback::effectCount() const
{
    return m_kind == 0 ? m_description->captureEffects().size() : m_description->clipEffects(m_kind, m_index).size();
}

CVxAppFxInstance* CVxStreamingCaptureFxClipCallback::effectAt(std::int64_t itemId) const
{
    // The negative test comes first, since the cast would turn -1 into a huge unsigned number.
    if (itemId < 0 || std::size_t(itemId) >= effectCount())
        return nullptr;
    if (m_kind == 0)
        return m_description->captureEffects()[std::size_t(itemId)].instance.get();
    return m_description->clipEffects(m_kind, m_index)[std::size_t(itemId)].get();
}

bool CVxStreamingCaptureFxClipCallback::getAVFileInfo(SVxAVFileInfo* out)
{
    // The capture clip is live input with no file behind it, so there is nothing to report.
    if (m_kind == 0)
        return false;
    const auto& clips = m_kind == 1 ? m_description->upperClips() : m_description->lowerClips();
    // Answered from the description's cache when the path has been probed, as it was when the clip
    // was added.
    return m_description->getClipAVFileInfo(clips[std::size_t(m_index)].path, out);
}

bool CVxStreamingCaptureFxClipCallback::getAVFileExtraInfo(bool, IVxAVFileExtraInfo**)
{
    return false;
}

// False for an id out of range too, so callers that pass this test can use effectAt without a null
// check.
bool CVxStreamingCaptureFxClipCallback::isOfKind(std::int64_t itemId, bool video) const
{
    const CVxAppFxInstance* instance = effectAt(itemId);
    return instance && instance->descriptor()->isVideoFx() == video;
}

// Ids are places in the mixed list, not in a filtered one: for video, audio, video the video ids
// are 0 and 2 and the audio id is 1. The other filter calls expect these same ids.
void CVxStreamingCaptureFxClipCallback::getFilterIds(std::vector<std::int64_t>* out, bool video)
{
    if (!out)
        return;
    for (std::size_t i = 0; i < effectCount(); ++i) {
        if (isOfKind(std::int64_t(i), video))
            out->push_back(std::int64_t(i));
    }
}

bool CVxStreamingCaptureFxClipCallback::getFilterInfo(std::int64_t itemId, SVxEffectQueryInfo* out, bool video)
{
    if (!isOfKind(itemId, video))
        return false;
    // Capture effects can have their own in and out points, which the description works out from
    // the stream time.
    if (m_kind == 0)
        return m_description->describeCaptureEffect(itemId, out);
    // Upper and lower clip effects run over the whole clip.
    return CVxStreamingCaptureFxDesc::describeInstance(effectAt(itemId), out);
}

bool CVxStreamingCaptureFxClipCallback::applyFilterSettings(
    std::int64_t itemId, IVxEffectSettings* settings, bool video)
{
    if (!isOfKind(itemId, video) || !settings)
        return false;
    effectAt(itemId)->applyToSettings(settings);
    return true;
}

void CVxStreamingCaptureFxClipCallback::getVolumeAtTime(float* left, float* right, std::int64_t)
{
    if (left)
        *left = 1.0f;
    if (right)
        *right = 1.0f;
}

std::uint64_t* CVxStreamingCaptureFxClipCallback::getReferenceSize(std::uint64_t* out)
{
    if (out)
        *out = 0;
    return out;
}

std::int32_t CVxStreamingCaptureFxClipCallback::getReferenceFill(float* rgba, float* blurRadius)
{
    if (rgba)
        std::fill(rgba, rgba + 4, 0.0f);
    if (blurRadius)
        *blurRadius = kReferenceBlurRadius;
    return 0;
}

void CVxStreamingCaptureFxClipCallback::getImageMotionROI(float* start, float* end)
{
    // Start and end get the same rectangle, so there is no movement between them.
    getImageRegion(start);
    getImageRegion(end);
}

void CVxStreamingCaptureFxClipCallback::getImageRegion(float* rect)
{
    if (rect)
        std::memcpy(rect, kFullFrame, sizeof(kFullFrame));
}

bool CVxStreamingCaptureFxClipCallback::getPlacementOffset(float* x, float* y)
{
    if (x)
        *x = 0.0f;
    if (y)
        *y = 0.0f;
    return false;
}

std::int32_t CVxStreamingCaptureFxClipCallback::getPlacementBackground(float* rgba)
{
    if (rgba)
        std::fill(rgba, rgba + 4, 0.0f);
    return 0;
}

bool CVxStreamingCaptureFxClipCallback::getPropertyFxId(std::int64_t* out)
{
    if (out)
        *out = -1;
    return false;
}

CVxVariant* CVxStreamingCaptureFxClipCallback::getAttribute(CVxVariant* out, const CVxString& key)
{
    if (!out)
        return out;
    // Opacity and proxy scale answer 1; other keys get an empty variant.
    const bool unit = key == CVxString("videoclip-opacity") || key == CVxString("videoclip-proxy-scale");
    *out = unit ? CVxVariant(1.0f) : CVxVariant();
    return out;
}
