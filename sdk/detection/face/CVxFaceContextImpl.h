#pragma once

#include "CVxByteArray.h"
#include "ResizeHelper.h"
#include "SVxFaceTaskCompletion.h"
#include "SVxImagePlanes.h"
#include "SVxcDetectionConfigs.h"
#include "SVxcFaceResult.h"
#include "VxcAlignedCropHelper.h"
#include "VxcCropHelper.h"
#include "VxcFaceSchedule.h"
#include "VxcFaceTasks.h"
#include "VxcFaceTensorTables.h"
#include "VxcFaceTrackState.h"
#include "VxcFaceTrackerGeometry.h"
#include "VxcHalvingScaler.h"
#include "VxcImageBuffer.h"

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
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

    // A frame's faces into results, emptied first, with identities kept from frame to frame; boxes
    // and identities only with boxesOnly. 5 for a pixel format the run mode does not take.
    int detectFaces(const SVxImagePlanes& image, int width, int height, int pixelFormat, int degrees,
        std::vector<SVxcFaceResult>* results, bool boxesOnly = false);

    // detectFaces by run mode: a full detection of every frame with identities by overlap; the worker's
    // detections and the caller's tracking, and the job the schedule chose for the frame.
    int detectEveryFrame(const SVxImagePlanes& image, int width, int height, int pixelFormat, int degrees,
        std::vector<SVxcFaceResult>* results, bool boxesOnly);
    int detectAsynchronously(const SVxImagePlanes& image, int width, int height, int pixelFormat, int degrees,
        std::vector<SVxcFaceResult>* results, bool boxesOnly);
    int runScheduledJob(
        const SVxImagePlanes& image, int width, int height, int pixelFormat, int degrees, int frameNetworkFormat);
    // The detector's input picture of the frame (frameWidth, frameHeight and rotation stored
    // first) into detectorInput, with scaleX and scaleY. 0, or 14 when it cannot be made.
    int prepareDetectorInput(
        const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotation, int format);
    // The detector on detectorInput: the first maxFaceCount boxes (four int32 each, detector pixels)
    // and their scores. 0 or the detector's code.
    int detectOnInput(std::vector<std::int32_t>* boxes, std::vector<float>* scores);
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
    // The rect generator job, on the worker's thread with its job mutex held; the worker sets
    // workerDone after it, also after a failure.
    void runRectGenerator();
    // The worker's face boxes of its detections, in detector pixels: the 106 landmarks' bounds for
    // older 106-point models, the detector's box otherwise. 0, 14 for a failed crop, or the
    // landmark network's code.
    int faceBoxesFromDetections(const std::vector<std::int32_t>& detections, std::vector<SVxcFaceBox>* faceBoxes);
    // Asynchronous mode, caller's thread: the tracked faces followed into this frame and published
    // to the worker; a face that cannot be followed ends the tracking of all of them.
    void followTrackedFaces(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotation);
    // Asynchronous mode: the frame's faces from the worker's boxes, with landmarks and closed eyes
    // snapped unless boxesOnly.
    int assembleFaces(const SVxImagePlanes& image, int width, int height, int pixelFormat,
        std::vector<SVxcFaceResult>* results, bool boxesOnly);
    // The tracking ways both modes share, for one identity; false when the face was not followed.
    // On the detector input of this frame:
    bool followOnDetectorInput(std::uint64_t id);
    // On an aligned crop of the frame around the face's previous state (kind 2), whose current state
    // takes the new box, or the previous one when the face is lost:
    bool followOnAlignedCrop(std::uint64_t id, const SVxImagePlanes& image, int pixelFormat);
    // Kind 2: every tracked identity without a previous state gets one on its tracked box.
    void ensurePreviousFaceStates();
    // The upright frame's width and height.
    int uprightWidth() const;
    int uprightHeight() const;
    // Run mode 2: detection when needed and tracking in between, per-face work on the pool.
    int trackFaces(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotation,
        std::vector<SVxcFaceResult>* results, bool boxesOnly);
    // Its steps: the tracked faces followed on the frame by the slot trackers (false when one was
    // lost); a detection whose boxes keep the identities they overlap; the faces' records with their
    // landmarks; kind 1's landmark tasks.
    bool followOnPool(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotation);
    int detectForTracking(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotation);
    int trackedFaceResults(const SVxImagePlanes& image, int width, int height, int pixelFormat,
        std::vector<SVxcFaceResult>* results, bool boxesOnly);
    int poolLandmarks(const SVxImagePlanes& image, int pixelFormat, const std::vector<SVxcFaceBox>& uprightBoxes,
        std::vector<SVxcFaceResult>* results);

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
    // An eye whose openness is at most this is snapped shut, on faces whose first angle lies
    // strictly inside the window.
    float eyeClosedThreshold = 0.11f;
    float eyeCheckAngleMin = -20.0f;
    float eyeCheckAngleMax = 20.0f;
    // Run mode 2: how many trackers, landmark networks and resizers the task pool works with.
    int parallelCount = 6;

    // Frame state.
    int frameWidth = 0;
    int frameHeight = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int rotation = 0;
    int pixelFormat = 0;
    int networkFormat = 0;
    SVxcFaceCounters counters;
    // What the worker's job reads of the frame a detection was requested on.
    struct SHandOff {
        int frameHeight = 0;
        int frameWidth = 0;
        int rotation = 0;
        float scaleY = 1.0f;
        float scaleX = 1.0f;
    } handOff;
    // Run modes 1 and 2: the last frame's size and rotation; run mode 1: its faces.
    int previousWidth = 0;
    int previousHeight = 0;
    int previousRotation = 0;
    std::vector<SVxcFaceResult> previousFaces;

    // Per-face state: the identities tracked now, in order, and their boxes in detector and upright
    // pixels; which identities the last detection made.
    std::vector<std::uint64_t> trackedIds;
    std::map<std::uint64_t, SVxcFaceBox> trackedDetectorBoxes;
    std::map<std::uint64_t, SVxcFaceBox> trackedBoxes;
    std::set<std::uint64_t> newTrackIds;
    std::map<std::uint64_t, SVxcFaceTrackState> currentFaceStates;
    std::map<std::uint64_t, SVxcFaceTrackState> previousFaceStates;
    // Run mode 2, landmark kind 1: the box a face's landmark crop stays on while the face stays in it.
    std::map<std::uint64_t, SVxcFaceBox> stableBoxes;
    // Asynchronous assembly: kind 0's crop band (inner and outer box, detector pixels) and kind 1's
    // last square crop (upright pixels).
    struct SCropBand {
        SVxcFaceBox inner;
        SVxcFaceBox outer;
    };
    std::map<std::uint64_t, SCropBand> cropBands;
    std::map<std::uint64_t, SVxcFaceBox> previousCrops;
    // Run mode 2: the pool tasks' output slots (success flags or error codes, boxes), their
    // completions and the tasks themselves, one a face; kept from frame to frame, so that a steady
    // frame allocates nothing.
    std::vector<int> taskSlots;
    std::vector<SVxcFaceBox> taskBoxes;
    std::vector<SVxFaceTaskCompletion> taskCompletions;
    std::vector<SVxcFaceTrackTask> trackTasks;
    std::vector<SVxcFaceLandmarkTask> landmarkTasks;
    // The upright boxes of the faces whose results are being made.
    std::vector<SVxcFaceBox> trackedUprightBoxes;
    // Run mode 0: the worker's boxes as the caller assembles them, and their identities; copied into
    // in place, so that a steady frame reuses the map's nodes and allocates nothing.
    std::map<std::uint64_t, SVxcFaceBox> assembledBoxes;
    std::vector<std::uint64_t> assembledIds;

    // Image work buffers.
    VxcCropHelper landmarkCropHelper;
    VxcCropHelper workerLandmarkCropHelper;
    VxcCropHelper frameCropHelper;
    VxcHalvingScaler detectorScaler;
    VxcAlignedCropHelper alignedCropHelper;
    SVxImagePlanes detectorInput;
    ResizeHelper resizer;
    // Run mode 2's copy of packed 4:2:2 frames as NV12, and the mirrored landmark input.
    VxcImageBuffer nv12Frame;
    VxcImageBuffer flipBuffer;

    // Threading.
    CVxFaceContextImplWorker* worker = nullptr;
    CVxThread* workerThread = nullptr;
    bool workerStarted = false;
    // The last failed worker job's code, until a frame reports it.
    int workerError = 0;
    // Tests: run on the worker after each job has set workerDone, with its job mutex still held, so
    // that the frames after it may find the worker busy.
    std::function<void()> workerJobTail;
    std::mutex contextMutex;
    std::unique_ptr<CVxWaitableEvent> workerDone;
};

// Face frames in these formats run in every mode; the packed 4:2:2 ones only in run mode 2.
bool VxcFaceAcceptsPixelFormat(int pixelFormat, int runMode);
