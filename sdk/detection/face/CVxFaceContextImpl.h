#pragma once

#include "CVxByteArray.h"
#include "ResizeHelper.h"
#include "SVxImagePlanes.h"
#include "SVxcDetectionConfigs.h"
#include "SVxcFaceResult.h"
#include "VxcAlignedCropHelper.h"
#include "VxcCropHelper.h"
#include "VxcFaceTensorTables.h"
#include "VxcFaceTrackerGeometry.h"
#include "VxcHalvingScaler.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CVxFaceContextImplWorker;
class CVxFaceDetectorNet;
class CVxFaceLandmarkNet;
class CVxFaceTaskPool;
class CVxFaceTracker;
class CVxThread;
class CVxWaitableEvent;

namespace VxcFace {
struct FaceModel;
} // namespace VxcFace

// The object behind a face handle: the loaded face model and its networks, the settings the
// facade's setters change, the frame state, the image work buffers and, in run mode 0, the worker
// thread "rect generator" that runs full detections while the caller tracks. Driven by one thread
// at a time.
class CVxFaceContextImpl {
public:
    CVxFaceContextImpl();
    // Stops the worker before any network is released, so no job runs on a released context.
    ~CVxFaceContextImpl();
    CVxFaceContextImpl(const CVxFaceContextImpl&) = delete;
    CVxFaceContextImpl& operator=(const CVxFaceContextImpl&) = delete;

    // A frame's faces into results, emptied first. 5 for a pixel format the run mode does not take.
    int detectFaces(const SVxImagePlanes& image, int width, int height, int pixelFormat, int degrees,
        std::vector<SVxcFaceResult>* results);

    // The detector's input picture of the frame (frameWidth, frameHeight and rotation stored
    // first) into detectorInput, with scaleX and scaleY. 0, or 14 when it cannot be made.
    int prepareDetectorInput(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotation,
        int format);
    // Run mode 0: the worker's copy of the tracked detector boxes, under contextMutex.
    void copyTrackedBoxes(std::map<std::uint64_t, SVxcFaceBox>* out);
    // Every face of one frame or tile, with its landmarks unless boxesOnly. 0; prepareDetectorInput's
    // code; the detector's or the landmark pass's code. A face whose crop cannot be used leaves no
    // faces.
    int detectFacesFullFrame(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotation,
        std::vector<SVxcFaceResult>* results, bool boxesOnly);
    // The same, cutting a frame whose long side is 2.5 times its short side or more into overlapping
    // tiles whose faces are merged; an error in any tile drops every face.
    int detectFacesTiled(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotation,
        std::vector<SVxcFaceResult>* results, bool boxesOnly);
    // Every network object and the task pool; used by a failing load and by destruction.
    void releaseNetworks();
    // The rect generator job, on the worker's thread with its job mutex held; it ends by setting
    // workerDone, also after a failure.
    void runRectGenerator();

    // Model and networks, filled by loadFaceModel.
    const VxcFace::FaceModel* modelRoot = nullptr;
    const CVxByteArray* modelBytes = nullptr;
    std::string modelPath;
    SVxcModelVersion modelVersion;
    int landmarkType = 0;
    std::string landmarkTypeName;
    CVxByteArray detectorBytes;
    CVxByteArray landmarkBytes;
    CVxByteArray extraLandmarkBytes;
    CVxByteArray trackerBytes;
    const float* priors = nullptr;
    int priorCount = 0;
    const float* priors1 = nullptr;
    int priors1Count = 0;
    CVxFaceDetectorNet* detector = nullptr;
    CVxFaceLandmarkNet* landmarker = nullptr;
    CVxFaceLandmarkNet* workerLandmarker = nullptr;
    CVxFaceLandmarkNet* extraLandmarker = nullptr;
    CVxFaceTracker* tracker = nullptr;
    std::vector<CVxFaceLandmarkNet*> poolLandmarkers;
    std::vector<CVxFaceTracker*> poolTrackers;
    std::vector<ResizeHelper*> poolResizers;
    CVxFaceTaskPool* pool = nullptr;
    int detectorKind = 0;
    int landmarkKind = 0;
    bool dt1Used = false;
    int detectorInputWidth = 0;
    int detectorInputHeight = 0;
    int detectorChannels = 0;
    int landmarkInputWidth = 0;
    int landmarkInputHeight = 0;
    int landmarkChannels = 0;
    int trackerInputWidth = 0;
    int trackerInputHeight = 0;
    bool greyInput = false;
    bool detectorInputOnDemand = false;
    SVxcFaceConfig config;

    // Settings.
    // At most this many detections are kept per full detection.
    int maxFaceCount = 3;
    // Narrower or lower detections, in upright frame pixels, are dropped.
    int minFaceWidth = 30;
    int minFaceHeight = 30;
    // Asynchronous mode: while detections find no face, only every N-th frame starts one.
    unsigned idleDetectInterval = 8;
    // Modes 0 and 2: a full detection after every N tracked frames; 0 never forces one.
    unsigned redetectInterval = 8;
    float scoreThreshold = 0.7f;
    bool forgetFaces = false;
    bool mirrored = false;
    // Run mode 2: how many trackers, landmark networks and resizers the task pool works with.
    int parallelCount = 6;

    // Frame state.
    int frameWidth = 0;
    int frameHeight = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int rotation = 0;
    int networkFormat = 0;
    std::map<std::uint64_t, SVxcFaceBox> trackedDetectorBoxes;
    std::map<std::uint64_t, SVxcFaceBox> trackedBoxes;

    // Image work buffers.
    VxcCropHelper landmarkCropHelper;
    VxcCropHelper workerLandmarkCropHelper;
    VxcCropHelper frameCropHelper;
    VxcHalvingScaler detectorScaler;
    VxcAlignedCropHelper alignedCropHelper;
    SVxImagePlanes detectorInput;
    ResizeHelper resizer;

    // Threading.
    CVxFaceContextImplWorker* worker = nullptr;
    CVxThread* workerThread = nullptr;
    bool workerStarted = false;
    // The last failed worker job's code.
    int workerError = 0;
    std::mutex contextMutex;
    std::unique_ptr<CVxWaitableEvent> workerDone;
};

// Face frames in these formats run in every mode; the packed 4:2:2 ones only in run mode 2.
bool VxcFaceAcceptsPixelFormat(int pixelFormat, int runMode);
