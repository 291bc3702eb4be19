#include "VxcFaceStatefulLandmarks.h"

#include "CVxFaceContextImpl.h"

#include <algorithm>

namespace {

SVxcFaceTrackState& faceStateOf(
    std::map<std::uint64_t, SVxcFaceTrackState>* states, std::uint64_t id, const SVxcFaceBox& faceBox)
{
    const auto found = states->find(id);
    if (found != states->end())
        return found->second;
    SVxcFaceTrackState& state = (*states)[id];
    state = SVxcFaceTrackState {};
    state.box = faceBox;
    state.hasBox = 1;
    return state;
}

SVxcFaceBox boundsOfPoints(const SVxcPoint2f* points, int count)
{
    SVxcFaceBox box { points[0].x, points[0].y, points[0].x, points[0].y };
    for (int index = 1; index < count; ++index) {
        box.left = std::min(box.left, points[index].x);
        box.top = std::min(box.top, points[index].y);
        box.right = std::max(box.right, points[index].x);
        box.bottom = std::max(box.bottom, points[index].y);
    }
    return box;
}

void pruneFaceStateMap(std::map<std::uint64_t, SVxcFaceTrackState>* states, const std::vector<std::uint64_t>& ids)
{
    if (states->size() <= 50)
        return;
    for (auto state = states->begin(); state != states->end();) {
        const bool kept = std::find(ids.begin(), ids.end(), state->first) != ids.end();
        state = kept ? std::next(state) : states->erase(state);
    }
}

} // namespace

int runStatefulLandmarks(CVxFaceContextImpl& context, std::uint64_t id, const SVxcFaceBox& faceBox,
    const SVxImagePlanes& image, int pixelFormat, SVxcFaceResult* face, EVxcLandmarkOutcome* outcome)
{
    SVxcFaceTrackState& current = faceStateOf(&context.currentFaceStates, id, faceBox);
    SVxcFaceTrackState& previous = faceStateOf(&context.previousFaceStates, id, faceBox);
    SVxcLandmarkStart start;
    start.box = current.box;
    start.history.previousCrop = previous.hasLandmarkCrop ? &previous.landmarkCrop : nullptr;
    start.history.previousBox = previous.hasBox ? &previous.box : nullptr;
    start.history.previousTight = current.hasTrackCrop ? &current.trackCrop : nullptr;
    start.history.angle = previous.angle;
    SVxcFaceBox crop {};
    start.usedCrop = &crop;
    if (const int code = runFaceLandmarks(context, image, pixelFormat, start, face, outcome))
        return code;
    if (*outcome == EVxcLandmarkOutcome::Unusable)
        return 0;
    current.landmarkCrop = crop;
    current.hasLandmarkCrop = 1;
    current.angle = face->poseAngles[1];
    current.box = updateFaceBox(
        current.score, face->score, current.box, face->poseAngles[1], boundsOfPoints(face->points, 106));
    previous = current;
    return 0;
}

void pruneFaceStates(CVxFaceContextImpl& context, const std::vector<std::uint64_t>& ids)
{
    pruneFaceStateMap(&context.previousFaceStates, ids);
    pruneFaceStateMap(&context.currentFaceStates, ids);
}
