/*
 * Fetches the frame a clip shows at a requested time and submits it to the engine with a
 * description of how to draw it. deliverClipFrame calls getPostedClipFrame, which picks the image
 * or the video path, corrects the proxy scale and makes a GPU frame ready to hand on. The video
 * path reads in one of three ways: in sequence for forward playback, by time for reversed
 * playback, and by shown frame for seeks. The decode slot links the steps: it keeps the last
 * frames and their times, the end-of-stream mark and the last error. refreshClipRenderParams has
 * to run before describeClip and before a read, since both use slot.values.
 */
#include "CVxSlowMotionBlender_p.h"
#include "CVxStreamingVideoSource_p.h"
#include "VxVideoSourceFlags_p.h"

#include "CVxEngineClip.h"
#include "CVxMessageLogger.h"
#include "CVxSourceVideoFrameDesc.h"
#include "CVxStreamingEngine.h"
#include "SVxClipCallback.h"
#include "VxClipSourceTime_p.h"
#include "VxDuplicateGpuVideoFrame.h"
#include "VxFrameFitting.h"
#include "VxGpuVideoFrameFences.h"
#include "VxPositionerChangesFit.h"
#include "VxReducedRational_p.h"
#include "VxVideoSize.h"
#include "VxVideoSourceResults_p.h"
#include "VxVideoSpeedThreshold_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

enum ETimeMode : std::int32_t { LoopTimeMode = 2 };

// A decoded frame this close to the wanted time serves a backward read without decoding.
constexpr std::int64_t kBackwardTolerance = 10000;
// Both limits count within one call of readNextFrames: six frames that go backward are skipped and
// a seventh ends the call, while the third read error ends the stream.
constexpr int kMostBackwardFrames = 6;
constexpr int kMostReadErrors = 3;

// Engine flag that asks the readers for field output.
constexpr std::uint32_t kEngineFieldOutput = 0x40000;

// Reader options beyond SVxVideoReadRequest's named bits: exact frames, host frames.
constexpr std::uint32_t kReadExactFrames = 0x8;
constexpr std::uint32_t kReadHostFrames = 0x10;

constexpr const char kPostedProperty[] = "posted";
constexpr const char kProxyScaleAmendedProperty[] = "ps-amended";

CVxVariant clipAttribute(const CVxEngineClip& clip, const char* key)
{
    CVxVariant value;
    if (clip.clipCallback)
        clip.clipCallback->getAttribute(&value, CVxString::fromLatin1(key));
    return value;
}

// Two render values differ once their gap exceeds a hundred-thousandth of the smaller one, so that 0
// equals 0 only.
bool sameRenderFloat(float a, float b)
{
    // 100 and 100.0005 count as equal (50 against 100), 100 and 100.002 do not (200 against 100).
    // Multiplying instead of dividing keeps zero out of a denominator.
    return std::fabs(a - b) * 100000.0f <= std::fmin(std::fabs(a), std::fabs(b));
}

bool sameRenderValues(const SVxClipRenderValues& a, const SVxClipRenderValues& b)
{
    // Background and offsets are compared in relative terms, but opacity by a fixed 0.001, so that
    // a nearly transparent clip does not count tiny steps as changes.
    for (int i = 0; i < 4; ++i) {
        if (!sameRenderFloat(a.background[i], b.background[i]))
            return false;
    }
    return a.rotation == b.rotation && a.offsetSet == b.offsetSet && sameRenderFloat(a.offsetX, b.offsetX)
        && sameRenderFloat(a.offsetY, b.offsetY) && a.backgroundMode == b.backgroundMode
        && a.placementFlag == b.placementFlag && std::fabs(a.opacity - b.opacity) <= 0.001f
        && a.rawRender == b.rawRender && a.proxyScale.num == b.proxyScale.num && a.proxyScale.den == b.proxyScale.den;
}

// A turned frame of the output's size still needs placing: only its stored size matches.
bool samePlacement(IVxVideoFrame* frame, const SVxVideoResolution& resolution)
{
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    SVxTargetGeometry target;
    // The target's sides are unsigned: a negative size would turn into a huge one without the
    // clamp.
    target.width = std::uint32_t(std::max(resolution.width, 0));
    target.height = std::uint32_t(std::max(resolution.height, 0));
    target.pixelAspectRatio = resolution.pixelAspectRatio;
    target.proxyScale = resolution.proxyScale;
    return position.centerX == 0 && position.centerY == 0 && !VxFrameNeedsFit(frame, target, false, nullptr);
}

} // namespace

// Returns false when an interruption stops the fetch, and then submits nothing. A clip that merely
// has no frame still returns true.
bool CVxStreamingVideoSource::deliverClipFrame(const SVxTimelineFrameRequest& request, CVxEngineClip* clip,
    std::int32_t index, SVxClipDecodeSlot& slot, std::int64_t streamingNumber, bool seeking, bool playbackCall,
    std::int32_t flags)
{
    if (playbackCall && interruptionRequested())
        return false;
    const CVxRefPtr<CVxSourceVideoFrameDesc> desc(new CVxSourceVideoFrameDesc(
        clip->mediaKind == VxSourceImageClip, seeking, false, index, std::int32_t(request.childNumber), 0));
    // An absent attribute leaves the flag as the description's constructor set it; a present one
    // forces it on or off.
    const CVxVariant ambiguousCrop = clipAttribute(*clip, "videoclip-disable-ambiguous-crop");
    if (ambiguousCrop.isValid()) {
        if (ambiguousCrop.toBool())
            desc->flags |= VxSourceFrameKeepFit;
        else
            desc->flags &= ~std::uint32_t(VxSourceFrameKeepFit);
    }
    const CVxComPtr<IVxVideoFrame> frame = getPostedClipFrame(request, slot, seeking, flags, desc.get());
    // lastError stays in the slot after an interrupted read, so it counts just while an
    // interruption is still being requested.
    if (slot.lastError == VxResultInterrupted && interruptionRequested())
        return false;
    // A null frame is submitted too, along with its description. A nested timeline gets no frame
    // from getPostedClipFrame and is not submitted here.
    if (clip->mediaKind != VxSourceNestedTimelineClip)
        m_engine->submitSourceFrame(frame.get(), streamingNumber, request.time, desc.get());
    return true;
}

// Hands out the clip's frame with a reference of its own, or null. The description is filled in on
// the way and gains its placing flags last, once the final frame is known.
CVxComPtr<IVxVideoFrame> CVxStreamingVideoSource::getPostedClipFrame(const SVxTimelineFrameRequest& request,
    SVxClipDecodeSlot& slot, bool seeking, std::int32_t flags, CVxSourceVideoFrameDesc* desc)
{
    CVxComPtr<IVxVideoFrame> frame;
    if (slot.clip->mediaKind == VxSourceImageClip)
        frame = getImageClipFrame(request, slot, seeking, flags, desc);
    else if (slot.clip->mediaKind == VxSourceVideoClip)
        frame = getClipFrameAtTime(request, slot, seeking, flags, desc);
    if (!frame)
        return nullptr;
    // The correction comes before preparePostedGpuFrame, which may return a copy: the new scale
    // and the mark then sit on the frame the slot keeps, and a repeat skips the work.
    if ((request.timeline->engineFlags() & VxSourceTimelineReferenceImage)
        && !frame->GetProperty(kProxyScaleAmendedProperty).toBool()) {
        amendProxyScale(frame.get(), *desc);
        frame->SetProperty(kProxyScaleAmendedProperty, CVxVariant(true));
    }
    if (frame->GetMemoryLocation() == VxMemoryLocationGpu)
        frame = preparePostedGpuFrame(frame.get());
    // A positioner turns, scales and moves even a frame that has the output's geometry.
    if (!frame || (!desc->hasPositioner && samePlacement(frame.get(), request.resolution)))
        return frame;
    desc->flags |= VxSourceFramePlace;
    // A video clip without a placement of its own is fitted like a still, and holds still.
    if (slot.clip->mediaKind == VxSourceVideoClip && !slot.values.offsetSet)
        desc->flags |= VxSourceFramePlainFit | VxSourceFrameFreezeAnimation;
    return frame;
}

// Sets the proxy scale to the ratio of the frame's displayed side to the same side of the
// reference size. The old scale cancels out: a 960x540 frame with square pixels and a 1920x1080
// reference gets 1/2, whether its scale was 1/1 or 1/2 before. Without a reference size the frame
// is left alone.
void CVxStreamingVideoSource::amendProxyScale(IVxVideoFrame* frame, const CVxSourceVideoFrameDesc& desc) const
{
    // Laid out by its reference image, the frame's scale counts against the clip's target size.
    const std::int64_t targetWidth = desc.referenceWidth;
    const std::int64_t targetHeight = desc.referenceHeight;
    if (targetWidth <= 0 || targetHeight <= 0)
        return;
    SVxImagePosition position {};
    SVxRational aspect { 1, 1 };
    SVxRational scale { 1, 1 };
    frame->GetImagePosition(&position);
    frame->GetPixelAspectRatio(&aspect);
    frame->GetProxyScale(&scale);
    // A zero or negative part would spoil the fractions below, so such a ratio counts as 1:1.
    if (aspect.num <= 0 || aspect.den <= 0)
        aspect = { 1, 1 };
    if (scale.num <= 0 || scale.den <= 0)
        scale = { 1, 1 };
    // The displayed rectangle at full scale, as fractions: width num / den, height num / den.
    std::int64_t widthNum = std::int64_t(position.width) * aspect.num * scale.den;
    std::int64_t widthDen = std::int64_t(aspect.den) * scale.num;
    std::int64_t heightNum = std::int64_t(position.height) * scale.den;
    std::int64_t heightDen = scale.num;
    const int rotation = frame->GetDisplayRotation();
    // After an odd number of quarter turns the stored width is shown as the height, while the
    // reference size is compared as displayed.
    if (rotation == 1 || rotation == 3) {
        std::swap(widthNum, heightNum);
        std::swap(widthDen, heightDen);
    }
    // An empty frame would lead to a scale of zero.
    if (widthNum <= 0 || heightNum <= 0)
        return;
    // At least as wide in proportion as the target: the widths decide, else the heights.
    const bool wider = widthNum * heightDen * targetHeight >= targetWidth * heightNum * widthDen;
    // The comparison multiplies crosswise, so nothing is rounded. A 1000x1000 frame against
    // 1920x1080 gives 1080000 on the left and 1920000 on the right, so the heights decide and the
    // scale becomes 1000/1080, or 25/27 when reduced.
    const std::int64_t sideNum = wider ? widthNum : heightNum;
    const std::int64_t sideDen = (wider ? widthDen : heightDen) * (wider ? targetWidth : targetHeight);
    SVxRational amended {};
    if (VxReducedRational(std::int64_t(scale.num) * sideNum, std::int64_t(scale.den) * sideDen, &amended))
        frame->SetProxyScale(amended);
}

// The first time, the frame itself goes out and is marked; from then on each call returns a fresh
// copy. Null means that the copy could not be made.
CVxComPtr<IVxVideoFrame> CVxStreamingVideoSource::preparePostedGpuFrame(IVxVideoFrame* frame)
{
    // A frame handed on before may be consumed by then: a repeat goes out as a copy of its own.
    if (frame->GetProperty(kPostedProperty).toBool()) {
        CVxComPtr<IVxVideoFrame> copy = DuplicateGpuVideoFrame(frame, m_gpu.resourceManager());
        if (!copy)
            return nullptr;
        // The host frame attached to the original is passed on to the copy explicitly.
        // GetAttachedObject hands out a reference, which is released once the copy has the object.
        IUnknown* attached = nullptr;
        if (frame->GetAttachedObject(kVxAttachedHostFrameIID, &attached) == VxResultSuccess && attached) {
            copy->SetAttachedObject(kVxAttachedHostFrameIID, attached);
            attached->Release();
        }
        FenceGpuVideoFrames(copy.get());
        copy->SetProperty(kPostedProperty, CVxVariant(true));
        return copy;
    }
    FenceGpuVideoFrames(frame);
    frame->SetProperty(kPostedProperty, CVxVariant(true));
    // The pointer is borrowed from the caller and CVxComPtr takes over a reference without adding
    // one, so one is added for it here.
    frame->AddRef();
    return CVxComPtr<IVxVideoFrame>(frame);
}

// Collects the clip's current render values and, if they differ from the slot's, drops the decoded
// frames so that the next read uses the new ones. Without a callback the defaults set here apply,
// with an opaque black background.
void CVxStreamingVideoSource::refreshClipRenderParams(SVxClipDecodeSlot& slot)
{
    const CVxEngineClip& clip = *slot.clip;
    SVxClipRenderValues values;
    values.offsetX = values.offsetY = 0.0f;
    const float opaqueBlack[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
    std::memcpy(values.background, opaqueBlack, sizeof opaqueBlack);
    if (SVxClipCallback* callback = clip.clipCallback) {
        values.rotation = callback->getExtraRotation();
        values.offsetSet = callback->getPlacementOffset(&values.offsetX, &values.offsetY);
        values.backgroundMode = callback->getPlacementBackground(values.background);
        values.placementFlag = callback->isPlacementFlagSet();
    }
    // Either attribute alone is enough. describeClip then leaves the positioner out.
    values.rawRender = clipAttribute(clip, "videoclip-original-render").toBool()
        || clipAttribute(clip, "videoclip-has-raw-filter").toBool();
    const CVxVariant opacity = clipAttribute(clip, "videoclip-opacity");
    values.opacity = opacity.isValid() ? opacity.toFloat() : 1.0f;
    // Numerator in the high 32 bits.
    const CVxVariant proxyScale = clipAttribute(clip, "videoclip-proxy-scale");
    if (proxyScale.isValid()) {
        // A packed value of 0x0000000100000002 stands for 1/2.
        const unsigned long long packed = proxyScale.toULongLong();
        values.proxyScale = { std::int32_t(packed >> 32), std::int32_t(packed & 0xFFFFFFFFu) };
    } else {
        values.proxyScale = { 1, 1 };
    }
    // The slot keeps its old values here, so small changes add up against them instead of getting
    // lost. Opacity going from 1.0 to 0.9995 changes nothing, but 0.9985 is more than 0.001 away
    // from the stored 1.0 and is taken over.
    if (sameRenderValues(slot.values, values))
        return;
    slot.dropFrames();
    slot.values = values;
}

// Copies slot.values into the description, so refreshClipRenderParams has to come first. It then
// adds what depends on the request's time or comes straight from the callback.
void CVxStreamingVideoSource::describeClip(
    const SVxTimelineFrameRequest& request, const SVxClipDecodeSlot& slot, CVxSourceVideoFrameDesc* desc) const
{
    const CVxEngineClip& clip = *slot.clip;
    const SVxClipRenderValues& values = slot.values;
    desc->rotation = values.rotation;
    desc->opacity = values.opacity;
    desc->backgroundMode = values.backgroundMode;
    std::memcpy(desc->backgroundColor, values.background, sizeof desc->backgroundColor);
    if (values.offsetSet) {
        desc->translateX = values.offsetX;
        desc->translateY = values.offsetY;
    }
    // Progress runs from 0 at the clip's start towards 1 at its end: a clip from 1000 to 5000 is
    // at 0.25 at time 2000. An empty clip keeps the description's own value, as there is no length
    // to divide by.
    const std::int64_t length = clip.sequenceOut - clip.sequenceIn;
    if (length > 0)
        desc->progress = float(double(request.time - clip.sequenceIn) / double(length));
    SVxClipCallback* callback = clip.clipCallback;
    if (!callback)
        return;
    std::uint64_t packedSize = 0;
    callback->getReferenceSize(&packedSize);
    // The two halves are taken in memory order, width first. On a little-endian machine the width
    // is the low half, unlike the proxy scale above: 0x0000043800000780 means 1920x1080.
    std::int32_t size[2] = { 0, 0 };
    std::memcpy(size, &packedSize, sizeof size);
    desc->referenceWidth = size[0];
    desc->referenceHeight = size[1];
    desc->referenceFillMode = callback->getReferenceFill(desc->referenceFillColor, &desc->referenceBlurStrength);
    // Raw filters and a drawing at the clip's own size come first: the graph's positioner node
    // places such a clip after them. A positioner that only fits leaves the clip to the plain fit,
    // so that switching a clip's positioner on changes no pixel until it is used.
    desc->hasPositioner = !values.rawRender && request.timeline
        && VxPositionerChangesFit(*request.timeline, desc->sourceIndex, request.time);
}

// Seeking and playback have separate flag bits for the same wish; VxSourceFlagFor picks the one
// that fits the call. Reverse is set for playback alone, Prefetch for seeks alone.
SVxVideoReadRequest CVxStreamingVideoSource::readRequest(
    const SVxClipDecodeSlot& slot, bool seeking, std::int32_t flags) const
{
    std::uint32_t options = 0;
    if (!seeking && slot.clip->reversed)
        options = SVxVideoReadRequest::Reverse;
    else if (seeking && (flags & VxSourceSeekPrefetch))
        options = SVxVideoReadRequest::Prefetch;
    if (flags & VxSourceFlagFor(seeking, VxSourceSeekExactFrames, VxSourcePlaybackExactFrames))
        options += kReadExactFrames;
    // The flag is not enough: the slot must also need host frames.
    if ((flags & VxSourceFlagFor(seeking, VxSourceSeekHostFrames, VxSourcePlaybackHostFrames)) && slot.needsHostFrames)
        options += kReadHostFrames;
    if (flags & VxSourceFlagFor(seeking, VxSourceSeekHighPrecision, VxSourcePlaybackHighPrecision))
        options += SVxVideoReadRequest::GpuCopyFlag;
    if (m_engine->flags() & kEngineFieldOutput)
        options += SVxVideoReadRequest::FieldMode;
    SVxVideoReadRequest request;
    request.flags = options;
    request.highRateSource = slot.highRateSource;
    return request;
}

// Brings the slot's render values up to date, works out source time and decode size, then picks
// the way of reading. The description is filled in even when there is no reader and null is
// returned.
CVxComPtr<IVxVideoFrame> CVxStreamingVideoSource::getClipFrameAtTime(const SVxTimelineFrameRequest& request,
    SVxClipDecodeSlot& slot, bool seeking, std::int32_t flags, CVxSourceVideoFrameDesc* desc)
{
    refreshClipRenderParams(slot);
    describeClip(request, slot, desc);
    if (!slot.reader)
        return nullptr;
    const CVxEngineClip& clip = *slot.clip;
    const std::int64_t sourceTime = clipSourceTime(slot, request.time);
    const SVxVideoReadRequest readOptions = readRequest(slot, seeking, flags);
    SVxVideoResolution decodeSize = request.resolution;
    const bool exact = flags & VxSourceFlagFor(seeking, VxSourceSeekExactFrames, VxSourcePlaybackExactFrames);
    // In these two cases the frame is decoded at the clip's own proportions, fitted inside the
    // output, instead of at the output's size.
    if (exact || (request.timeline->engineFlags() & VxSourceTimelineReferenceImage)) {
        SVxVideoSize display { slot.streamInfo.width, slot.streamInfo.height };
        // The clip's rotation and the stream's own add up. An odd sum swaps the sides, so a
        // 1920x1080 stream turned once counts as 1080x1920 when it is fitted.
        if ((slot.values.rotation + slot.streamInfo.displayRotation) % 2 != 0)
            std::swap(display.width, display.height);
        const SVxVideoSize fitted = VxFitSizeInside(display, { request.resolution.width, request.resolution.height });
        if (fitted.width > 0 && fitted.height > 0) {
            decodeSize.width = fitted.width;
            decodeSize.height = fitted.height;
        }
    }
    // In loop mode, a source time that falls during playback means that the clip has started over.
    if (!seeking && clip.wrapMode == LoopTimeMode && sourceTime < slot.lastSourceTime
        && !restartLoopedClip(slot, sourceTime))
        return slot.currentFrame;
    std::int64_t wanted = sourceTime;
    if (!seeking && (flags & VxSourcePlaybackKeyframeCues) && !planKeyframeCues(request, slot, sourceTime, &wanted))
        return slot.currentFrame;
    // Stored after planKeyframeCues, which needs the previous value to measure the rate. Seeks
    // leave it alone, so they do not disturb that measurement.
    if (!seeking)
        slot.lastSourceTime = sourceTime;
    // Forward playback decodes in sequence, which needs no seek per frame. Reversed playback and
    // seeks ask the reader for a time instead.
    if (!seeking && !clip.reversed)
        return readNextFrames(slot, wanted, readOptions, decodeSize);
    if (!seeking)
        return readFrameAtTime(slot, wanted, kBackwardTolerance, readOptions, decodeSize);
    return readShownFrame(slot, wanted, (flags & VxSourceSeekExact) != 0, readOptions, decodeSize);
}

// Puts the slot back to the clip's start: frames, end of stream and cue plan go together, since
// leftovers from the last round lie ahead of the new source time. False means that the seek has no
// data yet.
bool CVxStreamingVideoSource::restartLoopedClip(SVxClipDecodeSlot& slot, std::int64_t sourceTime)
{
    const CVxEngineClip& clip = *slot.clip;
    slot.dropFrames();
    slot.endOfStream = false;
    slot.lastSourceTime = slot.cueBase = slot.lastCuePosition = clip.trimIn;
    // With no last cue time, cueing begins again with a full first batch.
    slot.lastCueTime = VxNoStreamTime;
    // Reversed clips are read by time, so the reader needs no seek beforehand.
    if (clip.reversed)
        return true;
    return seekClipReader(slot, sourceTime, "Failed to start playback to video file ");
}

// Returns false just for a seek without data yet, which callers answer with the current frame. Any
// other failure marks the end of the stream and returns true: readNextFrames then repeats the
// current frame without touching the reader. Success does not clear an earlier end mark;
// restartLoopedClip does that itself.
bool CVxStreamingVideoSource::seekClipReader(SVxClipDecodeSlot& slot, std::int64_t sourceTime, const char* failureText)
{
    const CVxString& path = slot.clip->filePath;
    const VxResult result = slot.reader->seek(sourceTime, 0, 0, 0);
    if (result == VxResultSuccess)
        return true;
    if (result == VxResultNoDataYet)
        return false;
    slot.endOfStream = true;
    if (result == VxResultEndOfStream)
        return true;
    CVxMessageLogger().error() << failureText << path << "! errno=" << VxResultCodeText(result);
    // An interruption is logged and kept in lastError for deliverClipFrame, but not posted to the
    // engine as a read error.
    if (result == VxResultInterrupted) {
        CVxMessageLogger().error() << "Interrupted seek video frame to file " << path
                                   << ", errno=" << VxResultCodeText(result);
        slot.lastError = result;
    } else {
        reportReadFailure(slot, VxStreamingReadError, result);
    }
    return true;
}

// Mixes the two decoded frames around sourceTime. Null means that blending is off or not possible
// here, and the caller shows an unmixed frame instead. The time must lie from previousTime up to,
// but not including, currentTime.
CVxComPtr<IVxVideoFrame> CVxStreamingVideoSource::blendSlowMotionFrame(SVxClipDecodeSlot& slot, std::int64_t sourceTime)
{
    // GPU frames come from readers that decode on this thread, whose GPU context the fade needs.
    if (!clipAttribute(*slot.clip, "videoclip-enable-blend-slow-motion").toBool() || !slot.previousFrame
        || slot.previousFrame->GetMemoryLocation() != VxMemoryLocationGpu
        || (slot.reader->getCapabilities() & VxReaderDeliversHostFrames) || sourceTime < slot.previousTime
        || sourceTime >= slot.currentTime)
        return nullptr;
    // Created at the first blend, so that clips without one cost nothing.
    if (!m_slowMotion)
        m_slowMotion = std::make_unique<CVxSlowMotionBlender>(m_gpu.resourceManager());
    return m_slowMotion->blend(
        slot.previousFrame.get(), slot.previousTime, slot.currentFrame.get(), slot.currentTime, sourceTime);
}

void CVxStreamingVideoSource::reportReadFailure(SVxClipDecodeSlot& slot, std::int32_t kind, VxResult result) const
{
    m_engine->postStatus(VxStatusStreamingError, kind, 0,
        VxResultCodeText(result) + CVxString::fromLatin1(" for file:") + slot.clip->filePath);
}

// Decodes forward until the current frame starts after the wanted time, then shows the one before
// it. With frames at 0, 40 and 80 and a wanted time of 50, slack aside, it reads up to 80 and
// returns the frame at 40. The frame at 80 stays in the slot for later calls, which may need no
// read at all.
CVxComPtr<IVxVideoFrame> CVxStreamingVideoSource::readNextFrames(SVxClipDecodeSlot& slot, std::int64_t wanted,
    const SVxVideoReadRequest& request, const SVxVideoResolution& decodeSize)
{
    if (slot.endOfStream)
        return slot.currentFrame;
    const CVxEngineClip& clip = *slot.clip;
    const CVxString& path = clip.filePath;
    int backwardFrames = 0;
    int errors = 0;
    for (;;) {
        // One frame is decoded ahead: the frame before it is the one that shows the wanted time.
        if (slot.currentFrame && wanted + kVxShownFrameSlack < slot.currentTime) {
            // At constant speeds below 1 several output frames fall between two source frames,
            // which is where blending can smooth the motion.
            if (VxHasConstantSpeed(clip) && clip.speed < 1.0) {
                if (CVxComPtr<IVxVideoFrame> blended = blendSlowMotionFrame(slot, wanted))
                    return blended;
            }
            // When the very first decoded frame already starts after the wanted time, there is
            // none before it and that frame is shown.
            return slot.previousFrame ? slot.previousFrame : slot.currentFrame;
        }
        IVxVideoFrame* read = nullptr;
        VxResult result = slot.reader->getNextVideoFrame(decodeSize, slot.values.rotation, &request, &read);
        CVxComPtr<IVxVideoFrame> frame(read);
        // Success without a frame is treated as a failure; otherwise the code below would use a
        // null pointer.
        if (result == VxResultSuccess && !frame)
            result = VxResultFailure;
        if (result == VxResultSuccess) {
            const std::int64_t time = frame->GetStreamTime();
            // Times must rise, or the previous and current frame would no longer enclose the
            // wanted time. The limit keeps a stream whose times stay behind from holding this loop
            // forever.
            if (slot.currentFrame && time <= slot.currentTime) {
                if (backwardFrames == kMostBackwardFrames)
                    return slot.currentFrame;
                CVxMessageLogger().error() << "video frame's timestamp has go backward for file " << path;
                ++backwardFrames;
                continue;
            }
            // The pair moves on by one: the old current frame and its time become the previous
            // ones before the new frame replaces them.
            slot.previousFrame = std::move(slot.currentFrame);
            slot.previousTime = slot.currentTime;
            slot.currentFrame = std::move(frame);
            slot.currentTime = time;
            continue;
        }
        // The last frame stays on show from here on, as later calls return before reading.
        if (result == VxResultEndOfStream) {
            slot.endOfStream = true;
            return slot.currentFrame;
        }
        // Nothing is marked here, so the next fetch goes on reading from the same place.
        if (result == VxResultNoDataYet)
            return slot.currentFrame;
        m_engine->postStatus(VxStatusMediaFileOpenFailure, 0, 0, path);
        if (result == VxResultReaderFailure || result == VxResultFailure)
            reportReadFailure(slot, VxStreamingReadError, result);
        CVxMessageLogger().error() << "Failed to get next video frame for playback to file " << path
                                   << ", errno=" << VxResultCodeText(result);
        // Errors are counted over the whole call, and a good frame in between does not reset the
        // count. Up to the limit the loop simply asks the reader again.
        if (++errors == kMostReadErrors) {
            reportReadFailure(slot, VxStreamingReadError, result);
            CVxMessageLogger().error() << "We have encounter two many errors while getting next video frame for file "
                                       << path;
            slot.endOfStream = true;
            return slot.currentFrame;
        }
    }
}

// Serves reversed playback. If the fetch fails, the frame shown before is returned again.
CVxComPtr<IVxVideoFrame> CVxStreamingVideoSource::readFrameAtTime(SVxClipDecodeSlot& slot, std::int64_t wanted,
    std::int64_t tolerance, const SVxVideoReadRequest& request, const SVxVideoResolution& decodeSize)
{
    if (slot.currentFrame && std::llabs(slot.currentTime - wanted) <= tolerance)
        return slot.currentFrame;
    if (CVxComPtr<IVxVideoFrame> frame = fetchFrameNear(slot, wanted, tolerance, request, decodeSize)) {
        // The wanted time is stored, not the frame's own, so the tolerance is measured from the
        // last time asked for. After a fetch for 500000 a request for 492000 reuses the frame,
        // while one for 460000 fetches anew.
        slot.currentFrame = std::move(frame);
        slot.currentTime = wanted;
    }
    return slot.currentFrame;
}

// Serves seeks. The time and tolerance to search come from the stream's frame rate; exact forces a
// fetch even if the frame in the slot would do. A failed fetch leaves that frame in place.
CVxComPtr<IVxVideoFrame> CVxStreamingVideoSource::readShownFrame(SVxClipDecodeSlot& slot, std::int64_t sourceTime,
    bool exact, const SVxVideoReadRequest& request, const SVxVideoResolution& decodeSize)
{
    const SVxShownFrameSearch shown = VxShownFrameSearch(sourceTime, slot.streamInfo.frameRate);
    // The slot keeps the frame's own start here: a frame that starts in the window covers the time.
    if (!exact && slot.currentFrame && std::llabs(slot.currentTime - shown.time) <= shown.tolerance)
        return slot.currentFrame;
    if (CVxComPtr<IVxVideoFrame> frame = fetchFrameNear(slot, shown.time, shown.tolerance, request, decodeSize)) {
        // The time is read before the frame is moved into the slot, as the local pointer no longer
        // holds it afterwards.
        slot.currentTime = frame->GetStreamTime();
        slot.currentFrame = std::move(frame);
    }
    return slot.currentFrame;
}

// Asks the reader for one frame near the time and returns null for any failure. The slot's frames
// are left to the caller; lastError alone is set here, on an interruption.
CVxComPtr<IVxVideoFrame> CVxStreamingVideoSource::fetchFrameNear(SVxClipDecodeSlot& slot, std::int64_t time,
    std::int64_t tolerance, const SVxVideoReadRequest& request, const SVxVideoResolution& decodeSize)
{
    IVxVideoFrame* read = nullptr;
    const VxResult result
        = slot.reader->getVideoFrameAtTime(time, tolerance, decodeSize, slot.values.rotation, &request, &read);
    // Wrapped before the result is checked, so a frame that comes along with an error is released
    // too.
    CVxComPtr<IVxVideoFrame> frame(read);
    if (result == VxResultSuccess && frame)
        return frame;
    // Both are ordinary outcomes, so nothing is logged or posted.
    if (result == VxResultEndOfStream || result == VxResultNoDataYet)
        return nullptr;
    const CVxString& path = slot.clip->filePath;
    CVxMessageLogger().error() << "Failed to seek video frame to file " << path
                               << ", errno=" << VxResultCodeText(result);
    if (result == VxResultSeekFailed)
        reportReadFailure(slot, VxStreamingSeekError, result);
    else if (result != VxResultInterrupted)
        reportReadFailure(slot, VxStreamingReadError, result);
    if (result == VxResultInterrupted) {
        CVxMessageLogger().error() << "Interrupted seek video frame to file " << path
                                   << ", errno=" << VxResultCodeText(result);
        slot.lastError = result;
    }
    return nullptr;
}
