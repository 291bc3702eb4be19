// The detection of one frame: what the detector is asked, on which thread it runs, and the pose
// records made from its result.
#include "CVxARScene_p.h"

#include "CVxARSceneContext_p.h"
#include "CVxARSceneDescription.h"
#include "CVxBaseHumanDetector.h"
#include "CVxElapsedTimer.h"
#include "CVxHumanDetectionEvent.h"
#include "CVxHumanDetectionWorker.h"
#include "CVxThread.h"
#include "IVxEffectSettings.h"
#include "IVxHumanDetector.h"
#include "VxDetectionTransforms.h"

#include <algorithm>
#include <cmath>

namespace {

// The first three are parameter ids read from the effect's settings; only the last is an actual
// number of faces.
constexpr std::int32_t kMinDetectRatio = 4100;
constexpr std::int32_t kUnifiedMaxFaces = 3900;
constexpr std::int32_t kMaxFacesRespectMin = 3950;
constexpr std::int32_t kDefaultFaceCount = 5;

// The detection regions in the frame's stored orientation and resolution, whole pixels.
std::vector<SVxDetectionRegion> regionsInFrame(IVxVideoFrame* frame, const SVxARSceneFrameState& state)
{
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    // The mask keeps the rotation in 0 to 3 quarter turns. Odd values swap the sides, so a stored
    // 1920 x 1080 frame with rotation 1 is 1080 x 1920 upright.
    const int rotation = frame->GetDisplayRotation() & 3;
    const bool turned = rotation % 2 == 1;
    const unsigned uprightWidth = turned ? position.height : position.width;
    const unsigned uprightHeight = turned ? position.width : position.height;
    const bool mirrored = frame->GetProperty("fliphorizontally").toBool();
    const bool sameSize = uprightWidth == state.imagePosition.width && uprightHeight == state.imagePosition.height;
    // The scale comes from the widths alone: an upright width of 1080 against an output width of
    // 540 gives 2. The zero test avoids a division by zero.
    const float scale
        = sameSize || state.imagePosition.width == 0 ? 1.0f : float(uprightWidth) / float(state.imagePosition.width);
    const SVxFrameSize outputSize { state.imagePosition.width, state.imagePosition.height };
    std::vector<SVxDetectionRegion> regions;
    for (const std::array<float, 4>& region : state.regions) {
        std::array<float, 4> mapped {};
        // The regions are given upright, so they are turned by the complement of the display
        // rotation to reach the stored orientation: rotation 1 becomes 3, and 0 stays 0.
        VxTransformRect(mapped, region, outputSize, (4 - rotation) % 4, mirrored, scale, true);
        regions.push_back({ int(mapped[0]), int(mapped[1]), int(mapped[2]), int(mapped[3]) });
    }
    return regions;
}

} // namespace

// Each active feature proposes a face count, and parameter 3950 decides whether the smallest or
// the largest wins. With makeup on (5), a description asking for 2 and a unified limit of 3, the
// result is 2 in minimum mode and 5 otherwise.
std::int32_t CVxARScene::MaxFaces(const SVxARSceneFrameState& state, const CVxARSceneDescription* description)
{
    const bool useMin = state.settings->GetBooleanParam(kMaxFacesRespectMin);
    std::vector<std::int32_t> candidates;
    if (state.shapeBeautificationOn || state.faceMeshOn || state.skinColorOn || state.beautyInMask
        || state.advancedBeautyOn || state.makeupOn)
        candidates.push_back(kDefaultFaceCount);
    if (state.customAvatarOn && state.avatarFollowsFace)
        candidates.push_back(state.avatarSingleFace ? 1 : kDefaultFaceCount);
    // A description that states 0 faces counts as asking for the default of 5.
    if (description)
        candidates.push_back(description->maxFaces() != 0 ? description->maxFaces() : kDefaultFaceCount);
    // Only a value of 1 or more can change the result, since the 5 proposed for zero equals the
    // starting value of minimum mode.
    const std::int32_t unified = state.settings->GetIntParam(kUnifiedMaxFaces);
    if (unified >= 1)
        candidates.push_back(unified);
    else if (unified == 0 && useMin)
        candidates.push_back(kDefaultFaceCount);
    // The starting value also bounds the result: at most 5 in minimum mode, at least 1 otherwise.
    std::int32_t result = useMin ? kDefaultFaceCount : 1;
    for (const std::int32_t candidate : candidates)
        result = useMin ? std::min(result, candidate) : std::max(result, candidate);
    return result;
}

SVxHumanDetectionRequest CVxARScene::DetectionRequest(
    const SVxARSceneFrameState& state, const CVxARSceneDescription* description)
{
    SVxHumanDetectionRequest request;
    if (state.faceDetectionNeeded) {
        request.faceBits = 3;
        // The description's own action flags replace the vertex flag rather than being combined
        // with it.
        if (description && description->faceActionDetection())
            request.faceActionBits = description->requiredFaceActionFlags();
        else
            request.faceActionBits = state.faceVerticesNeeded ? 2 : 0;
        const bool avatar = description && description->avatar();
        if (avatar || (state.customAvatarOn && state.avatarFollowsFace))
            request.avatarBits |= 1;
        // Added to the 3 set above, this makes faceBits 15. It sits inside the face branch, so
        // extra vertices alone don't start face detection.
        if (state.extraFaceVertices)
            request.faceBits |= 0xC;
    }
    if (state.handDetectionNeeded) {
        request.handBits |= 3;
        if (description && description->handActionDetection())
            request.gestureBits |= std::uint32_t(description->requiredGestureFlags());
    }
    return request;
}

// Configures the detector, runs it, scales the result to the frame and then builds the poses, all
// within the state passed in. Without a detector or frame it returns early and leaves the state as
// it was.
void CVxARScene::DetectHumans(IVxVideoFrame* frame, SVxARSceneFrameState* state, const SVxARSceneDetectionSetup& setup)
{
    CVxElapsedTimer clock;
    clock.start();
    IVxHumanDetector* detector = setup.detector;
    if (!detector || !frame)
        return;
    const CVxARSceneDescription* description = setup.description;
    IVxEffectSettings* settings = state->settings;
    detector->setFloatParam(5, float(settings->GetFloatParam(kMinDetectRatio)));
    detector->setBoolParam(1, true);
    detector->setFloatParam(2, 0.5f);
    detector->setIntParam(0, MaxFaces(*state, description));
    // Without a description the hand limit is 0.
    detector->setIntParam(2, description ? description->maxHands() : 0);
    detector->setIntParam(3, setup.hostIntSetting);
    detector->setFloatParam(0, state->fieldOfView);
    detector->setFloatParam(6, setup.hostFloatSetting);
    detector->setBoolParam(5, setup.hostFlags[0]);
    detector->setBoolParam(6, setup.hostFlags[1]);
    detector->setBoolParam(7, setup.hostFlags[2]);

    const SVxHumanDetectionRequest request = DetectionRequest(*state, description);
    // Only detectors derived from CVxBaseHumanDetector offer detection by region; for others the
    // regions are ignored and the whole frame is searched.
    auto* regional = dynamic_cast<CVxBaseHumanDetector*>(detector);
    if (state->regions.empty() || !regional)
        detector->detectAll(state->detection, frame, request);
    else
        regional->detectAllInRegions(state->detection, frame, regionsInFrame(frame, *state), request);

    // A zero denominator means no scaling. Faces and hands are converted in place, so this must
    // happen exactly once per detection.
    const float ratio = state->proxyScale.den != 0 ? float(state->proxyScale.num) / float(state->proxyScale.den) : 1.0f;
    const SVxFrameSize size { state->imagePosition.width, state->imagePosition.height };
    for (SVxFaceDetection& face : state->detection.faces)
        VxTransformFaceToFrame(face, face, size, 0, false, ratio);
    for (SVxHandDetection& hand : state->detection.hands)
        VxTransformHandToFrame(hand, hand, size, 0, false, ratio);

    // Comes after the scaling, so the state handed to the pose builders already holds frame
    // coordinates.
    BuildFacePoses(detector, description || state->customAvatarOn, description, state);
    BuildHandPoses(detector, state);
    // The clock started on entry, so the reported milliseconds cover detector setup and pose
    // building as well as the detection itself.
    if (IVxARSceneCallback* callback = RefreshSceneCallback(setup.context))
        callback->onDetectionTime(float(clock.nsecsElapsed()) / 1e6f);
}

// Creates the worker and its thread on the first request and reuses them afterwards. Each request
// is to be paired with WaitForDetection before the results in state are read.
void CVxARScene::RequestDetection(
    IVxVideoFrame* frame, SVxARSceneFrameState* state, const SVxARSceneDetectionSetup& setup)
{
    if (!m_detectionWorker) {
        m_detectionWorker = new CVxHumanDetectionWorker(this);
        m_detectionThread = std::make_unique<CVxThread>();
        m_detectionThread->setObjectName("Human Detector");
        m_detectionWorker->moveToThread(m_detectionThread.get());
        m_detectionThread->start(CVxThread::InheritPriority);
    }
    // Must come before the event is posted. Resetting afterwards could wipe out the signal of a
    // detection that has already finished, and the wait would then never end.
    m_detectionDone.reset();
    m_detectionPending = true;
    // The worker gets the address of the done event and the caller's state pointer, so both have
    // to stay valid until the wait has returned.
    CVxObject::postEvent(m_detectionWorker, new CVxHumanDetectionEvent(&m_detectionDone, frame, state, setup));
}

// Blocks without a timeout, but only if a request is outstanding; a call without one, or a second
// call in a row, returns at once.
void CVxARScene::WaitForDetection()
{
    if (m_detectionPending)
        m_detectionDone.wait(CVxWaitableEvent::WaitForever);
    m_detectionPending = false;
}
