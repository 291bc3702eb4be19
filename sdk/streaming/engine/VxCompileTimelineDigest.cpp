#include "VxCompileTimelineDigest_p.h"

#include "CVxEngineTimeline.h"
#include "SVxClipCallback.h"
#include "SVxEffectQueryInfo.h"
#include "SVxEngineTrack.h"
#include "SVxEngineTransition.h"
#include "SVxGraphCompositorInfo.h"
#include "SVxTimelineCallback.h"
#include "SVxTrackCallback.h"
#include "SVxTransitionCallback.h"

#include <QCryptographicHash>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace {

constexpr std::int64_t kSecond = 1000000;
// The engine mixes sound in windows of this many samples; the digest samples a clip's volume once
// a window, though the engine weighs each sample with it.
constexpr std::int64_t kVolumeWindowSamples = 1024;

// The attributes by key that the engine reads of clips and of tracks while it renders.
const char* const kClipAttributes[] = { "clip-end-speed", "clip-start-speed", "enable-curves-variable-speed",
    "enable-video-freeze-frame", "video-freeze-frame-pos", "videoclip-blending-mode", "videoclip-decode-software-used",
    "videoclip-disable-ambiguous-crop", "videoclip-enable-blend-slow-motion", "videoclip-enable-roi",
    "videoclip-has-raw-filter", "videoclip-opacity", "videoclip-original-render", "videoclip-proxy-scale" };
const char* const kTrackAttributes[] = { "videotrack-original-render", "videotrack-proxy-scale" };

// Fields go in as their bytes, strings with their length first, so that no two timelines read alike.
// A part that has no such form makes the digest undescribable.
class CDigest {
public:
    template <typename Value> CDigest& operator<<(Value value)
    {
        static_assert(std::is_arithmetic_v<Value>);
        m_hash.addData(reinterpret_cast<const char*>(&value), int(sizeof value));
        return *this;
    }
    CDigest& operator<<(const CVxByteArray& bytes)
    {
        *this << bytes.size();
        m_hash.addData(bytes.constData(), bytes.size());
        return *this;
    }
    CDigest& operator<<(const CVxString& text) { return *this << text.toUtf8(); }
    CDigest& operator<<(const CVxVariant& value)
    {
        *this << int(value.type());
        if (value.type() == CVxVariant::String || value.type() == CVxVariant::ByteArray)
            return *this << value.toByteArray();
        if (value.type() == CVxVariant::Pointer)
            m_described = false;
        return *this << value.toDouble();
    }

    void undescribable() { m_described = false; }
    bool described() const { return m_described; }
    CVxString hex() const { return CVxString::fromLatin1(m_hash.result().toHex().constData()); }

private:
    QCryptographicHash m_hash { QCryptographicHash::Sha1 };
    bool m_described = true;
};

// A file stands for its content by its size and last change, a missing one for nothing; a web
// address may give other content at any time, so it is undescribable.
void addMedia(CDigest& digest, const CVxString& path)
{
    digest << path;
    if (path.contains(CVxString(CVxLatin1String("://")))) {
        digest.undescribable();
        return;
    }
    struct stat status { };
    if (path.isEmpty() || ::stat(path.toUtf8().constData(), &status) != 0) {
        digest << std::int64_t(-1);
        return;
    }
    digest << std::int64_t(status.st_size) << std::int64_t(status.st_mtim.tv_sec)
           << std::int64_t(status.st_mtim.tv_nsec);
}

void addInstance(CDigest& digest, const CVxAppFxInstance* instance)
{
    CVxByteArray state;
    if (!instance || !instance->describeState(&state))
        digest.undescribable();
    digest << state;
}

// Item ids are left out: they are numbered afresh in every session.
void addEffect(CDigest& digest, const SVxEffectQueryInfo& info)
{
    digest << info.effectName << info.inPoint << info.outPoint << info.clipTrimUsed << info.raw
           << info.parametersKeyframed << info.caption << info.sticker << info.compositeStage << info.itemKind
           << info.filePaths.size();
    for (const CVxString& path : info.filePaths)
        addMedia(digest, path);
    addInstance(digest, info.instance.get());
}

void addClipFilters(CDigest& digest, SVxClipCallback& callback, bool video)
{
    std::vector<std::int64_t> ids;
    callback.getFilterIds(&ids, video);
    digest << ids.size();
    for (const std::int64_t id : ids) {
        SVxEffectQueryInfo info;
        const bool known = callback.getFilterInfo(id, &info, video);
        digest << known;
        if (known)
            addEffect(digest, info);
    }
}

void addPlacement(CDigest& digest, SVxClipCallback& callback)
{
    std::uint64_t size = 0;
    float fill[4] = {}, blur = 0.0f;
    const std::int32_t fillMode = callback.getReferenceFill(fill, &blur);
    digest << *callback.getReferenceSize(&size) << fillMode << blur;
    float start[4] = {}, end[4] = {}, region[4] = {}, background[4] = {};
    callback.getImageMotionROI(start, end);
    callback.getImageRegion(region);
    const std::int32_t backgroundMode = callback.getPlacementBackground(background);
    float x = 0.0f, y = 0.0f;
    const bool offset = callback.getPlacementOffset(&x, &y);
    digest << callback.getImageMotionMode() << callback.isImageMotionDisabled() << callback.getExtraRotation()
           << callback.isPlacementFlagSet() << offset << x << y << backgroundMode;
    for (const float* values : { fill, start, end, region, background })
        for (int i = 0; i < 4; ++i)
            digest << values[i];
    std::int64_t propertyFx = -1;
    SVxEffectQueryInfo info;
    const bool positioner
        = callback.getPropertyFxId(&propertyFx) && propertyFx >= 0 && callback.getFilterInfo(propertyFx, &info, true);
    digest << positioner;
    if (positioner)
        addEffect(digest, info);
}

// What the model tells of a clip beyond the timeline's copy: effects, placement, attributes, the
// volume through the clip's span and, on a speed curve, the source time of every frame.
void addClipModel(CDigest& digest, const CVxEngineClip& clip, const CVxEngineTimeline& timeline)
{
    SVxClipCallback* callback = clip.clipCallback;
    digest << bool(callback);
    if (!callback)
        return;
    addClipFilters(digest, *callback, true);
    addClipFilters(digest, *callback, false);
    if (clip.mediaKind != 2)
        addPlacement(digest, *callback);
    for (const char* key : kClipAttributes) {
        CVxVariant value;
        digest << *callback->getAttribute(&value, CVxString::fromLatin1(key));
    }
    const std::int64_t sampleRate = std::max(timeline.timelineAudioFormat().sampleRate, 1);
    for (std::int64_t n = 0;; n += kVolumeWindowSamples) {
        const std::int64_t t = clip.effectiveStart + n * kSecond / sampleRate;
        if (t >= clip.effectiveEnd)
            break;
        float left = 1.0f, right = 1.0f;
        callback->getVolumeAtTime(&left, &right, t);
        digest << left << right;
    }
    if (clip.curveSpeed) {
        const SVxRational& rate = timeline.frameRate();
        for (std::int64_t frame = 0; rate.num > 0 && rate.den > 0; ++frame) {
            const std::int64_t t = clip.sequenceIn + frame * kSecond * rate.den / rate.num;
            if (t >= clip.sequenceOut)
                break;
            digest << callback->mapTimelineToFile(t);
        }
    }
}

void addClip(CDigest& digest, const CVxEngineClip& clip, const CVxEngineTimeline& timeline)
{
    // A nested timeline renders from a model of its own that no digest of this one reads.
    if (clip.sourceKind == 1 || clip.mediaKind == 3)
        digest.undescribable();
    addMedia(digest, clip.filePath);
    digest << clip.mediaKind << clip.sourceKind << clip.wrapMode << clip.sequenceIn << clip.sequenceOut << clip.trimIn
           << clip.trimOut << clip.effectiveStart << clip.effectiveEnd << clip.streamIndex << clip.reversed
           << clip.hasSpeed << clip.keepAudioPitch << clip.secondAudioFlag << clip.speed << clip.ramped
           << clip.curveSpeed << clip.startSpeed << clip.speedSlope;
    addClipModel(digest, clip, timeline);
}

void addTransition(CDigest& digest, const SVxEngineTransition& transition)
{
    digest << transition.effectName << transition.effectIn << transition.effectOut
           << transition.extraEffectNames.size();
    for (const CVxByteArray& name : transition.extraEffectNames)
        digest << name;
    const SVxTransitionCallback* callback = transition.callback;
    digest << bool(callback);
    if (!callback)
        return;
    CVxByteArray state;
    if (!callback->describeState(&state))
        digest.undescribable();
    digest << state << callback->getEngineFloat() << callback->getMatchMode() << callback->getEngineFlag();
}

template <typename Callback> void addItems(CDigest& digest, Callback& callback)
{
    std::vector<std::int64_t> ids;
    callback.collectRenderItems(&ids);
    digest << ids.size();
    for (const std::int64_t id : ids) {
        SVxEffectQueryInfo info;
        const bool known = callback.getItemInfo(id, &info);
        digest << known;
        if (known)
            addEffect(digest, info);
    }
}

void addTracks(
    CDigest& digest, const std::vector<std::unique_ptr<SVxEngineTrack>>& tracks, const CVxEngineTimeline& timeline)
{
    digest << tracks.size();
    for (const std::unique_ptr<SVxEngineTrack>& track : tracks) {
        digest << track->id << track->auxiliary << track->auxiliaryKind << track->filterId << track->pathIndex
               << bool(track->callback);
        if (track->callback) {
            addItems(digest, *track->callback);
            for (const char* key : kTrackAttributes)
                digest << track->callback->getAttribute(CVxString::fromLatin1(key));
        }
        digest << track->clips.size();
        for (const auto& clip : track->clips)
            addClip(digest, *clip.second, timeline);
        digest << track->transitions.size();
        for (const std::unique_ptr<SVxEngineTransition>& transition : track->transitions)
            addTransition(digest, *transition);
    }
}

// The compositor that blends the layers is asked for by time, so every frame's is read.
void addGraphCompositors(CDigest& digest, SVxTimelineCallback& callback, const CVxEngineTimeline& timeline)
{
    const SVxRational& rate = timeline.frameRate();
    const CVxAppFxInstance* previous = nullptr;
    for (std::int64_t frame = 0; rate.num > 0 && rate.den > 0; ++frame) {
        const std::int64_t t = frame * kSecond * rate.den / rate.num;
        if (t >= timeline.duration())
            break;
        SVxGraphCompositorInfo info;
        const bool found = callback.getGraphCompositorAt(t, &info);
        digest << found;
        if (!found || info.instance.get() == previous)
            continue;
        previous = info.instance.get();
        digest << info.inPoint << info.outPoint << info.parameter << info.description << info.resourceFolder;
        addInstance(digest, info.instance.get());
    }
}

} // namespace

CVxString VxCompileTimelineDigest(const CVxEngineTimeline& timeline)
{
    CDigest digest;
    // What a capture timeline records is not in the timeline at all.
    if (timeline.captureObject())
        return CVxString();
    const SVxVideoResolution& video = timeline.videoResolution();
    const SVxAudioResolution& audio = timeline.timelineAudioFormat();
    digest << video.width << video.height << video.pixelAspectRatio.num << video.pixelAspectRatio.den << video.bitDepth
           << timeline.frameRate().num << timeline.frameRate().den << audio.sampleRate << audio.sampleFormat
           << audio.channelCount << timeline.duration() << timeline.aspectRatioFlag();
    addTracks(digest, timeline.videoTracks(), timeline);
    addTracks(digest, timeline.audioTracks(), timeline);
    SVxTimelineCallback* callback = timeline.timelineCallback();
    digest << bool(callback);
    if (callback) {
        addItems(digest, *callback);
        addGraphCompositors(digest, *callback, timeline);
    }
    return digest.described() ? digest.hex() : CVxString();
}
