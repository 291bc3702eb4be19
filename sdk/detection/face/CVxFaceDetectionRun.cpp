// The face context's per-frame entry in its three run modes.

#include "CVxEvent.h"
#include "CVxFaceContextImpl.h"
#include "CVxFaceContextImplWorker_p.h"
#include "CVxWaitableEvent.h"
#include "VxPixelFormat.h"
#include "VxcConvertPacked422.h"
#include "VxcFaceLandmarkPass.h"
#include "VxcFaceMatching.h"

int CVxFaceContextImpl::detectFaces(const SVxImagePlanes& image, int width, int height, int format, int degrees,
    std::vector<SVxcFaceResult>* results, bool boxesOnly)
{
    // A rejected format returns before results is emptied, so the caller's vector keeps its old
    // content.
    if (!VxcFaceAcceptsPixelFormat(format, config.runMode))
        return 5;
    results->clear();
    if (config.runMode == 1)
        return detectEveryFrame(image, width, height, format, degrees, results, boxesOnly);
    if (config.runMode == 2) {
        ++counters.frameCount;
        if (format != VxPixelFormatYUYV422 && format != VxPixelFormatUYVY422)
            return trackFaces(image, width, height, format, degrees, results, boxesOnly);
        // From here on the converted picture stands in for the caller's planes. A failed buffer,
        // geometry or conversion gives 14, with the frame already counted.
        if (!nv12Frame.ensureCapacity(width, height, { VxPixelFormatNV12 })
            || !nv12Frame.setGeometry(VxPixelFormatNV12, width, height)
            || !VxcConvertPacked422(&image, format, width, height, &nv12Frame.planes, 0))
            return 14;
        return trackFaces(nv12Frame.planes, width, height, VxPixelFormatNV12, degrees, results, boxesOnly);
    }
    return detectAsynchronously(image, width, height, format, degrees, results, boxesOnly);
}

int CVxFaceContextImpl::detectEveryFrame(const SVxImagePlanes& image, int width, int height, int format,
    int degrees, std::vector<SVxcFaceResult>* results, bool boxesOnly)
{
    ++counters.frameCount;
    // Leaving here keeps previousFaces and the previous geometry, so the next good frame is
    // matched against the last one that succeeded.
    if (const int code = detectFacesTiled(image, width, height, format, degrees, results, boxesOnly))
        return code;
    // Boxes can be compared only within one geometry. The previous size is 0 before the first
    // frame, and after a change of size or rotation every face gets a new identity.
    const bool sameFrame = previousWidth != 0 && previousHeight != 0 && width == previousWidth
        && height == previousHeight && degrees == previousRotation;
    std::map<std::size_t, std::size_t> matches;
    if (sameFrame)
        matches = matchFacesByOverlap(previousFaces, *results);
    // The first frame's faces take fresh identities too, so that no identity is handed out twice.
    for (std::size_t index = 0; index < results->size(); ++index) {
        // The map goes from an index in results to one in previousFaces. This replaces the plain
        // index that the full-frame detection left in trackId.
        const auto match = matches.find(index);
        (*results)[index].trackId
            = match != matches.end() ? previousFaces[match->second].trackId : counters.nextTrackId++;
    }
    previousWidth = width;
    previousHeight = height;
    previousRotation = degrees;
    previousFaces = *results;
    return 0;
}

int CVxFaceContextImpl::detectAsynchronously(const SVxImagePlanes& image, int width, int height, int format,
    int degrees, std::vector<SVxcFaceResult>* results, bool boxesOnly)
{
    const int frameNetworkFormat = faceNetworkFormat(format, greyInput);
    bool geometryChanged = false;
    bool sizeChanged = false;
    {
        std::lock_guard<std::mutex> lock(contextMutex);
        // Compared before the members are overwritten below; the first frame never counts as a
        // change. Going from 640x480 to 1280x720 sets both flags, while a new rotation at the same
        // size sets only geometryChanged.
        sizeChanged = counters.frameCount != 0 && (width != frameWidth || height != frameHeight);
        geometryChanged = sizeChanged || (counters.frameCount != 0 && degrees != rotation);
        ++counters.frameCount;
        pixelFormat = format;
        rotation = degrees;
        frameWidth = width;
        frameHeight = height;
    }
    // Only a probe, released at once: the worker locks jobMutex itself in customEvent, so holding
    // it here while runScheduledJob waits for workerDone would deadlock.
    const bool workerBusy = !worker->jobMutex.try_lock();
    if (!workerBusy)
        worker->jobMutex.unlock();
    const SVxcFaceFrameDecision decision = VxcScheduleFaceFrame(&counters, geometryChanged, workerBusy,
        !trackedIds.empty(), forgetFaces, idleDetectInterval, redetectInterval);
    // While the worker is busy, the frame starts neither detection nor tracking and is assembled
    // from the boxes already there.
    if (!workerBusy) {
        if (decision.clearWorkerBoxes) {
            std::lock_guard<std::mutex> lock(contextMutex);
            worker->workerDetectorBoxes.clear();
            worker->workerBoxes.clear();
        }
        worker->job = static_cast<int>(decision.job);
        if (const int code = runScheduledJob(image, width, height, format, degrees, frameNetworkFormat))
            return code;
    }
    if (workerError != 0) {
        // Reported once: the frames after it run again.
        const int error = workerError;
        workerError = 0;
        return error;
    }
    // The frame still ran its job, but it reports no faces: results stays empty. A change of
    // rotation alone goes on to assembly.
    if (sizeChanged)
        return 0;
    return assembleFaces(image, width, height, format, results, boxesOnly);
}

int CVxFaceContextImpl::runScheduledJob(
    const SVxImagePlanes& image, int width, int height, int format, int degrees, int frameNetworkFormat)
{
    const EVxcFaceJob job = static_cast<EVxcFaceJob>(worker->job);
    if (job == EVxcFaceJob::None)
        return 0;
    // A detection always needs the input picture; tracking skips it here when
    // detectorInputOnDemand is set.
    if (!(detectorInputOnDemand && job == EVxcFaceJob::Track)) {
        if (const int code = prepareDetectorInput(image, width, height, format, degrees, frameNetworkFormat))
            return code;
    }
    networkFormat = frameNetworkFormat;
    if (job == EVxcFaceJob::Detect) {
        // Filled after prepareDetectorInput, which sets both scales, and before the event is
        // posted, since the job reads this copy.
        handOff = { frameHeight, frameWidth, rotation, scaleY, scaleX };
        CVxObject::postEvent(worker, new CVxEvent(CVxFaceContextImplWorker::kDetectEvent));
        // Blocks until customEvent has run the job, so this thread does not touch detectorInput
        // while the detector may be reading it.
        workerDone->wait(CVxWaitableEvent::WaitForever);
        return 0;
    }
    followTrackedFaces(image, width, height, format, degrees);
    // Without this, assembleFaces would go on reporting the worker's last boxes after tracking has
    // lost every face.
    if (forgetFaces && trackedIds.empty()) {
        std::lock_guard<std::mutex> lock(contextMutex);
        worker->workerDetectorBoxes.clear();
        worker->workerBoxes.clear();
    }
    return 0;
}
