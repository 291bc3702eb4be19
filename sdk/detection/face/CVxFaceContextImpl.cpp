#include "CVxFaceContextImpl.h"

#include "CVxFaceContextImplWorker_p.h"
#include "CVxFaceDetectorNet.h"
#include "CVxFaceLandmarkNet.h"
#include "CVxFaceTaskPool.h"
#include "CVxFaceTracker.h"
#include "CVxThread.h"
#include "CVxWaitableEvent.h"
#include "VxPixelFormat.h"
#include "VxcDetectionPixelFormats.h"

#include <algorithm>

namespace {

template <typename Object> void deleteFaceObject(Object** object)
{
    delete *object;
    *object = nullptr;
}

template <typename Object> void deleteFaceObjects(std::vector<Object*>* objects)
{
    for (Object*& object : *objects)
        deleteFaceObject(&object);
}

} // namespace

bool VxcFaceAcceptsPixelFormat(int pixelFormat, int runMode)
{
    if (pixelFormat == VxPixelFormatYUYV422 || pixelFormat == VxPixelFormatUYVY422)
        return runMode == 2;
    return VxcIsDetectionPixelFormat(pixelFormat);
}

CVxFaceContextImpl::CVxFaceContextImpl()
    : workerDone(std::make_unique<CVxWaitableEvent>(false, false))
{
}

CVxFaceContextImpl::~CVxFaceContextImpl()
{
    if (config.runMode == 0 && workerStarted) {
        workerDone->set();
        worker->deleteLater();
        workerThread->quit();
        workerThread->wait();
        delete workerThread;
    }
    releaseNetworks();
}

int CVxFaceContextImpl::prepareDetectorInput(
    const SVxImagePlanes& image, int width, int height, int pixelFormat, int frameRotation, int format)
{
    networkFormat = format;
    if (detectorKind == 1) {
        float scale = 1.0f;
        if (!frameCropHelper.prepareFrame(image, width, height, pixelFormat, frameRotation, &scale, !greyInput, greyInput))
            return 14;
        scaleX = scaleY = scale;
        detectorInput = (greyInput ? frameCropHelper.greyOutput() : frameCropHelper.colourOutput()).planes;
        return 0;
    }
    const bool quarterTurn = frameRotation == 90 || frameRotation == 270;
    const int uprightWidth = quarterTurn ? height : width;
    const int uprightHeight = quarterTurn ? width : height;
    scaleY = static_cast<float>(uprightHeight) / static_cast<float>(detectorInputHeight);
    scaleX = static_cast<float>(uprightWidth) / static_cast<float>(detectorInputWidth);
    const SVxImagePlanes* scaled = detectorScaler.scale(
        image, width, height, pixelFormat, frameRotation, detectorInputWidth, detectorInputHeight, format);
    if (!scaled)
        return 14;
    detectorInput = *scaled;
    return 0;
}

int CVxFaceContextImpl::detectOnInput(std::vector<std::int32_t>* boxes, std::vector<float>* scores)
{
    if (const int code = detector->run(
            detectorInput, detectorInputWidth, detectorInputHeight, boxes, scores, scoreThreshold, networkFormat))
        return code;
    const std::size_t kept = std::min(scores->size(), static_cast<std::size_t>(std::max(0, maxFaceCount)));
    scores->resize(kept);
    boxes->resize(4 * kept);
    return 0;
}

void CVxFaceContextImpl::copyTrackedBoxes(std::map<std::uint64_t, SVxcFaceBox>* out)
{
    std::lock_guard<std::mutex> lock(contextMutex);
    *out = worker->workerDetectorBoxes;
}

void CVxFaceContextImpl::releaseNetworks()
{
    deleteFaceObject(&landmarker);
    deleteFaceObject(&detector);
    deleteFaceObject(&workerLandmarker);
    deleteFaceObject(&tracker);
    deleteFaceObject(&extraLandmarker);
    deleteFaceObjects(&poolLandmarkers);
    deleteFaceObjects(&poolTrackers);
    deleteFaceObjects(&poolResizers);
    if (pool)
        pool->stop();
    deleteFaceObject(&pool);
}
