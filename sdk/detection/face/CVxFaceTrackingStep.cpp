// The caller's tracking of the asynchronous mode, and the tracking ways it shares with run mode 2.

#include "CVxFaceContextImpl.h"
#include "CVxFaceContextImplWorker_p.h"
#include "CVxFaceTracker.h"
#include "VxcFaceGeometry.h"

#include <algorithm>

namespace {

// Follows the tracked faces on the detector input, on an aligned crop or on the full frame, and
// writes each new box in both upright frame pixels and detector input pixels. followTrackedFaces
// picks the way, hands the boxes to the worker under contextMutex and only then drops all
// identities if one was lost. The aligned way also needs ensurePreviousFaceStates first, as it
// reads a previous state for each face and writes a current one.
SVxcFaceBox detectorBoxOf(const SVxcFaceBox& upright, float scaleX, float scaleY)
{
    return { upright.left / scaleX, upright.top / scaleY, upright.right / scaleX, upright.bottom / scaleY };
}

} // namespace

// A quarter turn swaps the sides: a 1280 x 720 frame at rotation 90 is 720 wide and 1280 high when
// upright.
int CVxFaceContextImpl::uprightWidth() const
{
    return rotation == 90 || rotation == 270 ? frameHeight : frameWidth;
}

int CVxFaceContextImpl::uprightHeight() const
{
    return rotation == 90 || rotation == 270 ? frameWidth : frameHeight;
}

bool CVxFaceContextImpl::followOnDetectorInput(std::uint64_t id)
{
    // The id should already have an entry; operator[] would otherwise insert a zero box and track
    // from that.
    const SVxcFaceBox previous = trackedDetectorBoxes[id];
    bool found = false;
    SVxcFaceBox box {};
    // The return code is not looked at: found starts as false, so a failed run counts as a lost
    // face, and both maps keep the previous box.
    tracker->trackInImage(
        detectorInput, detectorInputWidth, detectorInputHeight, id, previous, &found, &box, networkFormat);
    if (!found)
        return false;
    trackedDetectorBoxes[id] = box;
    trackedBoxes[id] = { box.left * scaleX, box.top * scaleY, box.right * scaleX, box.bottom * scaleY };
    return true;
}

void CVxFaceContextImpl::ensurePreviousFaceStates()
{
    for (const auto& entry : trackedBoxes) {
        if (previousFaceStates.count(entry.first))
            continue;
        SVxcFaceTrackState& state = previousFaceStates[entry.first];
        // The fresh state has no track crop, so the first region is built from the box alone.
        state = SVxcFaceTrackState {};
        state.box = entry.second;
        state.hasBox = 1;
    }
}

// Cuts the face's region out of the frame, runs the tracker network on it and maps the box back to
// upright pixels. The new state goes to currentFaceStates while previousFaceStates is only read. A
// lost face carries its previous box forward.
bool CVxFaceContextImpl::followOnAlignedCrop(std::uint64_t id, const SVxImagePlanes& image, int format)
{
    // A tracked identity always has a previous state here; one that lacks it is lost, not an error.
    const auto previousState = previousFaceStates.find(id);
    if (previousState == previousFaceStates.end())
        return false;
    const SVxcFaceTrackState& previous = previousState->second;
    SVxcFaceTrackState& current = currentFaceStates[id];
    // Handing over the last crop lets the region stay put from frame to frame; the upright size is
    // used because boxes and crops are upright here, while the cut below is turned back to the
    // frame as passed.
    const SVxcFaceBox crop = faceTrackingCrop(
        previous.box, previous.hasTrackCrop ? &previous.trackCrop : nullptr, uprightWidth(), uprightHeight());
    current.trackCrop = crop;
    current.hasTrackCrop = 1;
    const SVxcRect cut = truncateBox(rotateBoxBack(crop, rotation, frameWidth, frameHeight));
    const SVxImagePlanes* picture = alignedCropHelper.crop(image, frameWidth, frameHeight, format, rotation, cut,
        trackerInputWidth, trackerInputHeight, networkFormat);
    std::vector<float> boxValues;
    std::vector<float> scoreValues;
    if (!picture || tracker->runOnCrop(*picture, &boxValues, &scoreValues) != 0 || boxValues.size() < 4
        || scoreValues.size() < 2) {
        current.box = previous.box;
        current.hasBox = previous.hasBox;
        return false;
    }
    const SVxcFaceBox box = trackedBoxInCrop(boxValues.data(), crop, previous.hasBox ? &previous.box : nullptr);
    // The second score decides, and exactly 0.5 counts as lost.
    const bool followed = scoreValues[1] > 0.5f;
    if (followed) {
        current.box = box;
        current.score = scoreValues[1];
        current.hasBox = 1;
    } else {
        current.box = previous.box;
        current.hasBox = previous.hasBox;
    }
    // Also reached when the score is too low; the maps then get the previous box.
    trackedBoxes[id] = current.box;
    trackedDetectorBoxes[id] = detectorBoxOf(current.box, scaleX, scaleY);
    return followed;
}

void CVxFaceContextImpl::followTrackedFaces(
    const SVxImagePlanes& image, int width, int height, int format, int frameRotation)
{
    bool lost = false;
    if (!detectorInputOnDemand) {
        for (const std::uint64_t id : trackedIds)
            lost = !followOnDetectorInput(id) || lost;
    } else if (landmarkKind != 2) {
        for (const std::uint64_t id : trackedIds) {
            const auto tracked = trackedBoxes.find(id);
            bool found = false;
            SVxcFaceBox box {};
            if (tracked != trackedBoxes.end())
                tracker->trackInFrame(image, width, height, frameRotation, format, id, tracked->second, &found, &box);
            if (!found) {
                lost = true;
                continue;
            }
            trackedBoxes[id] = box;
            trackedDetectorBoxes[id] = detectorBoxOf(box, scaleX, scaleY);
        }
    } else {
        ensurePreviousFaceStates();
        std::vector<std::uint64_t> dropIds;
        for (const std::uint64_t id : trackedIds) {
            if (followOnAlignedCrop(id, image, format))
                continue;
            // A face that is still in newTrackIds is removed from the boxes when lost at once, so
            // the worker does not receive it. An older lost face stays in the maps with its last
            // box until the hand-over.
            lost = true;
            if (newTrackIds.count(id))
                dropIds.push_back(id);
        }
        for (const std::uint64_t id : dropIds) {
            trackedDetectorBoxes.erase(id);
            trackedBoxes.erase(id);
        }
        // Rebuilt from the map so that the ids match the boxes left; the order becomes ascending
        // by id.
        trackedIds.clear();
        for (const auto& entry : trackedDetectorBoxes)
            trackedIds.push_back(entry.first);
    }
    {
        // The hand-over comes before the clearing below, so after a loss the worker still gets the
        // last known boxes instead of empty maps.
        std::lock_guard<std::mutex> lock(contextMutex);
        worker->workerDetectorBoxes = trackedDetectorBoxes;
        worker->workerBoxes = trackedBoxes;
    }
    // One lost face ends the tracking of all of them: the ids, boxes and counters start afresh.
    if (lost) {
        counters.trackedFrameCount = 0;
        counters.emptyDetectionCount = 0;
        trackedIds.clear();
        trackedDetectorBoxes.clear();
        trackedBoxes.clear();
        newTrackIds.clear();
    } else {
        ++counters.trackedFrameCount;
    }
}
