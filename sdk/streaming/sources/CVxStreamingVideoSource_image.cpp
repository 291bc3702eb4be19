/*
 * Opens the reader of a still image and turns its picture into the frame a clip shows.
 * openImageClipSlot has to succeed in getting a reader before getImageClipFrame can decode. The
 * picture is decoded once through getImageFrame and kept in slot.currentFrame until changed render
 * values drop it; later fetches reuse it and just refresh the description. The frame returned is
 * either a new one already placed in the output, or the slot's own frame marked for placing later.
 */
#include "CVxStreamingVideoSource_p.h"
#include "VxVideoSourceFlags_p.h"

#include "CQelTexture.h"
#include "CVxEngineClip.h"
#include "CVxMessageLogger.h"
#include "CVxSourceVideoFrameDesc.h"
#include "CVxStreamingEngine.h"
#include "CVxStreamingVideoSourcePreloader_p.h"
#include "SVxClipCallback.h"
#include "VxDuplicateGpuVideoFrame.h"
#include "VxPlaceClipFrame.h"
#include "VxReducedRational_p.h"
#include "VxUploadVideoFrameToGpu.h"
#include "VxVideoFrameProperties.h"
#include "VxVideoSize.h"
#include "VxVideoSourceResults_p.h"

namespace {

void regionOf(const float values[4], SVxRectF* rect)
{
    *rect = { values[0], values[1], values[2], values[3] };
}

} // namespace

// False can mean no reader, no file information, or a file that is not an image. In the last two
// cases the slot still holds its reader.
bool CVxStreamingVideoSource::openImageClipSlot(SVxClipDecodeSlot& slot)
{
    const CVxEngineClip& clip = *slot.clip;
    bool createFailed = false;
    // As for a video clip: the cache is the same whether or not such a reader is open by now.
    m_preloader->awaitReaderBeingOpened(clip.filePath);
    slot.imageReader = m_imageReaders.acquireReader(clip.filePath, &createFailed);
    if (createFailed)
        m_engine->postStatus(VxStatusMediaFileOpenFailure, 0, 0, clip.filePath);
    if (!slot.imageReader)
        return false;
    // The reader stays with the slot either way; one the model cannot probe still reports its failure.
    SVxAVFileInfo info {};
    if (!clip.clipCallback || !clip.clipCallback->getAVFileInfo(&info))
        return false;
    if (info.avFileType != VxAVFileTypeImage) {
        // This mark keeps getImageClipFrame from decoding the file as a still.
        slot.otherMediaKind = true;
        return false;
    }
    slot.streamInfo = info.videoStreamInfo;
    return true;
}

// Reads the image and, unless keepHost is set, returns it as a GPU frame. Null means no data yet
// or a failure; of these, no data yet is neither posted nor logged.
CVxComPtr<IVxVideoFrame> CVxStreamingVideoSource::getImageFrame(SVxClipDecodeSlot& slot, bool keepHost, bool attachHost)
{
    // Without a timeline there is no output size to derive from, and the reader gets -1 for both
    // sides.
    SVxVideoSize size { -1, -1 };
    if (m_timeline) {
        const SVxVideoResolution& output = m_timeline->videoResolution();
        size = VxScaleUpToFullHd(output.width, output.height);
    }
    IVxVideoFrame* read = nullptr;
    const VxResult result = slot.imageReader->readImage(size, slot.values.rotation, &read);
    CVxComPtr<IVxVideoFrame> host(read);
    if (!host) {
        if (result != VxResultNoDataYet) {
            CVxString path;
            slot.imageReader->getFilePath(&path);
            m_engine->postStatus(VxStatusMediaFileOpenFailure, 0, 0, path);
        }
        return nullptr;
    }
    // A frame that is already on the GPU is returned as it came, so attachHost has no effect on
    // it.
    if (keepHost || host->GetMemoryLocation() == VxMemoryLocationGpu)
        return host;
    IVxVideoFrame* uploaded = nullptr;
    if (UploadVideoFrameToGpu(host.get(), m_gpu.resourceManager(), &uploaded) != VxResultSuccess || !uploaded) {
        // A failed upload may still have left a frame behind, and its reference must be released.
        if (uploaded)
            uploaded->Release();
        CVxMessageLogger().error("Failed to upload image frame to GPU!");
        return nullptr;
    }
    CVxComPtr<IVxVideoFrame> frame(uploaded);
    // Stored bottom-up, as a drawn frame is, at the cost of one draw: every repeat of the still
    // goes out as a copy of its own (preparePostedGpuFrame), which is then a memory copy where a
    // copy that turns the rows over is a draw of every pixel.
    if (frame->GetTexture() && frame->GetTexture()->IsFlipped() != 1) {
        // If this copy fails, the uploaded frame is used as it is, and repeats just cost more.
        if (CVxComPtr<IVxVideoFrame> bottomUp = DuplicateGpuVideoFrame(frame.get(), m_gpu.resourceManager()))
            frame = bottomUp;
    }
    // The mark and the attachment are set last, so they end up on the frame that is returned,
    // whether or not it was replaced above. getImageClipFrame reads the mark from it at each
    // fetch.
    if (host->GetProperty(VxPropertySubImage).toBool())
        frame->SetProperty(VxPropertySubImage, CVxVariant(true));
    if (attachHost)
        frame->SetAttachedObject(kVxAttachedHostFrameIID, host.get());
    return frame;
}

CVxComPtr<IVxVideoFrame> CVxStreamingVideoSource::getImageClipFrame(const SVxTimelineFrameRequest& request,
    SVxClipDecodeSlot& slot, bool seeking, std::int32_t flags, CVxSourceVideoFrameDesc* desc)
{
    refreshClipRenderParams(slot);
    describeClip(request, slot, desc);
    bool justDecoded = false;
    // Without a frame in the slot, each fetch tries again, so an image that had no data yet can
    // still appear later.
    if (!slot.currentFrame && slot.imageReader && !slot.otherMediaKind) {
        const bool attachHost = (flags & VxSourceFlagFor(seeking, VxSourceSeekHostFrames, VxSourcePlaybackHostFrames))
            && slot.needsHostFrames;
        slot.currentFrame = getImageFrame(slot, false, attachHost);
        // Remembered because the proxy scale below may be corrected just once per decoded frame.
        justDecoded = bool(slot.currentFrame);
    }
    if (!slot.currentFrame)
        return nullptr;
    SVxClipCallback* callback = slot.clip->clipCallback;
    if (!callback) {
        CVxMessageLogger().error("Clip callback interface pointer is missing!");
        return slot.currentFrame;
    }
    const bool subImage = slot.currentFrame->GetProperty(VxPropertySubImage).toBool();
    if (subImage)
        desc->flags |= VxSourceFrameNoRegion;
    desc->placementMode = callback->getImageMotionMode();
    if (callback->isImageMotionDisabled())
        desc->flags |= VxSourceFrameFreezeAnimation;
    // The starting values here and in visible stay in force wherever the callback writes nothing.
    float start[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
    float end[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
    callback->getImageMotionROI(start, end);
    regionOf(start, &desc->regionStart);
    regionOf(end, &desc->regionEnd);
    float visible[4] = { -1.0f, 1.0f, 1.0f, -1.0f };
    callback->getImageRegion(visible);
    regionOf(visible, &desc->visibleRect);

    const std::int32_t timelineFlags = request.timeline->engineFlags();
    // Raw rendering, the placement flag, a positioner or a reference image each need the unplaced
    // picture, so any of them rules out placing it here.
    const bool plain = !slot.values.rawRender && !slot.values.placementFlag && !desc->hasPositioner
        && !(timelineFlags & VxSourceTimelineReferenceImage);
    if (plain) {
        // A plain image enters the graph already placed in the output.
        IVxVideoFrame* placed = nullptr;
        VxPlaceClipFrame(slot.currentFrame.get(), request.resolution, m_gpu.resourceManager(), m_gpu.gpuAllocator(),
            desc, &placed, timelineFlags & VxSourceTimelineHighPrecision);
        // The slot keeps the unplaced picture, so the next fetch can place it anew for its own
        // time. The result is null if placing gave no frame.
        return CVxComPtr<IVxVideoFrame>(placed);
    }
    desc->flags |= VxSourceFramePlace;
    const std::int32_t infoHeight = slot.streamInfo.height;
    // A 540 high picture of an image listed as 1080 high goes from scale 1/1 to 1/2. The factor is
    // applied to the present scale, so a second pass over the same frame would make it 1/4;
    // justDecoded prevents that.
    if ((timelineFlags & VxSourceTimelineReferenceImage) && justDecoded && !subImage && infoHeight > 0) {
        SVxImagePosition position {};
        slot.currentFrame->GetImagePosition(&position);
        if (std::int32_t(position.height) != infoHeight) {
            SVxRational scale { 1, 1 };
            slot.currentFrame->GetProxyScale(&scale);
            SVxRational amended {};
            if (VxReducedRational(
                    std::int64_t(scale.num) * position.height, std::int64_t(scale.den) * infoHeight, &amended))
                slot.currentFrame->SetProxyScale(amended);
        }
    }
    return slot.currentFrame;
}
