// Run mode 2: faces found by a detection when needed and followed by the tracker in between, all in
// the calling thread, with the per-face tracking and landmark work spread over the task pool.

#include "CVxFaceContextImpl.h"
#include "CVxFaceLandmarkNet.h"
#include "CVxFaceTaskPool.h"
#include "CVxFaceTracker.h"
#include "VxcFaceGeometry.h"
#include "VxcFaceLandmarkPass.h"
#include "VxcFaceMatching.h"
#include "VxcFaceStatefulLandmarks.h"
#include "VxcFaceTasks.h"
#include "VxcLog.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace {

// Each frame runs through trackFaces: known faces are followed in one of three ways, a detection
// over the whole frame steps in when a face is lost, none is known or the redetect interval is
// due, and the surviving boxes become results. trackedIds, trackedBoxes (upright frame pixels) and
// trackedDetectorBoxes (the same faces in detector input pixels) carry the state from frame to
// frame and have to stay in step. The pool work passes raw addresses into vectors, so these get
// their size before the first submit and are read or cleared only after the wait.
constexpr float kTrackModeMatchThreshold = 0.25f;
constexpr float kTrackModeContainThreshold = 0.52f;
// A followed box narrower or lower than this many pixels counts as lost.
constexpr float kTrackModeMinSide = 20.0f;

// Inverse of the scaling in detectForTracking: with sx 2, an upright left edge of 100 becomes 50
// on the detector input.
SVxcFaceBox trackModeDetectorBox(const SVxcFaceBox& upright, float sx, float sy)
{
    return { upright.left / sx, upright.top / sy, upright.right / sx, upright.bottom / sy };
}

float trackModeArea(const SVxcFaceBox& box)
{
    return (box.right - box.left) * (box.bottom - box.top);
}

// Edges that coincide count as inside, so a box lies inside itself.
bool trackModeInside(const SVxcFaceBox& inner, const SVxcFaceBox& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom;
}

// Reads exactly 106 points, so the array must hold that many. Starting from the first point rather
// than from zero keeps the origin out of the bounds.
SVxcFaceBox trackModePointBounds(const SVxcPoint2f* points)
{
    SVxcFaceBox box { points[0].x, points[0].y, points[0].x, points[0].y };
    for (int index = 1; index < 106; ++index) {
        box.left = std::min(box.left, points[index].x);
        box.top = std::min(box.top, points[index].y);
        box.right = std::max(box.right, points[index].x);
        box.bottom = std::max(box.bottom, points[index].y);
    }
    return box;
}

// Submits the task for face index on the pool, first waiting for the task that last used its slot.
// The task is handed over by address: a copy of it would not fit std::function's own buffer.
template <typename Task, typename Run>
void submitFaceTask(CVxFaceTaskPool* pool, std::vector<SVxFaceTaskCompletion>* completions, std::size_t index,
    std::size_t slots, const Task* task, Run run)
{
    // Tasks whose indices differ by slots share one tracker or landmark network, which serves one
    // thread at a time. With 3 slots, task 4 waits for task 1 before it is queued, as both use
    // slot 1.
    if (index >= slots)
        pool->wait((*completions)[index - slots]);
    pool->submit([task, run] { return run(*task); }, &(*completions)[index]);
}

// Also waits for completions that submitFaceTask has already waited for, so the wait has to accept
// a finished one.
void waitForFaceTasks(CVxFaceTaskPool* pool, std::vector<SVxFaceTaskCompletion>* completions)
{
    for (SVxFaceTaskCompletion& completion : *completions)
        pool->wait(completion);
}

// The slot that followed a face this frame holds its fresh entry; every other slot still holds the
// copy of an earlier frame, which must not win the merge below.
template <typename Value>
void shareFollowedEntry(const std::vector<CVxFaceTracker*>& slots, std::size_t follower, std::uint64_t id,
    std::map<std::uint64_t, Value> CVxFaceTracker::*entries)
{
    // Takes the entry from the slot that did the work and overwrites every other slot's copy. A
    // follower without an entry changes nothing.
    const auto& own = slots[follower]->*entries;
    const auto entry = own.find(id);
    if (entry == own.end())
        return;
    for (std::size_t to = 0; to < slots.size(); ++to) {
        if (to != follower)
            (slots[to]->*entries)[id] = entry->second;
    }
}

// Every slot is to hold, for each face any slot knows, the entry of the first slot (in slot order)
// that knows it: a merge of the slots' maps handed back to each. Written in place, so that a steady
// frame, whose slots all know the same faces, allocates nothing.
template <typename Value>
void shareFirstKnownEntries(
    const std::vector<CVxFaceTracker*>& slots, std::map<std::uint64_t, Value> CVxFaceTracker::*entries)
{
    for (std::size_t from = 0; from < slots.size(); ++from) {
        // The loop writes only to the other slots' maps, never to the one it iterates over. With
        // slot 0 knowing face 1 and slot 1 knowing faces 1 and 2, slot 0's entry for 1 goes to
        // slot 1, and slot 1's entry for 2 goes to slot 0.
        for (const auto& [id, value] : slots[from]->*entries) {
            bool knownBefore = false;
            for (std::size_t before = 0; before < from && !knownBefore; ++before)
                knownBefore = (slots[before]->*entries).count(id) != 0;
            // An earlier slot that knows the id has already handed its entry to everyone; copying
            // again from here would gain nothing.
            if (knownBefore)
                continue;
            for (std::size_t to = 0; to < slots.size(); ++to) {
                if (to != from)
                    (slots[to]->*entries)[id] = value;
            }
        }
    }
}

} // namespace

// Returns 0 or the code of the step that failed. An empty result with code 0 is possible too: no
// face was found, or the landmarks were unusable.
int CVxFaceContextImpl::trackFaces(const SVxImagePlanes& image, int width, int height, int format, int frameRotation,
    std::vector<SVxcFaceResult>* results, bool boxesOnly)
{
    // The follow and landmark helpers read these members instead of taking parameters, so they
    // must describe the current frame before any helper runs.
    frameWidth = width;
    frameHeight = height;
    rotation = frameRotation;
    networkFormat = faceNetworkFormat(format, greyInput);
    // Boxes of another frame size or rotation mean nothing in the new picture, so all identities
    // are dropped and this frame detects. The zero test skips the very first frame, which has no
    // predecessor. nextTrackId is left alone, so the faces come back under new ids.
    if (previousWidth != 0 && previousHeight != 0
        && (width != previousWidth || height != previousHeight || frameRotation != previousRotation)) {
        trackedIds.clear();
        trackedBoxes.clear();
        trackedDetectorBoxes.clear();
        counters.trackedFrameCount = 0;
    }
    previousWidth = width;
    previousHeight = height;
    previousRotation = frameRotation;
    const std::uint64_t tracked = counters.trackedFrameCount;
    // With an interval of 10, a detection leaves the count at 0, ten followed frames raise it to
    // 10, and the next frame is forced to detect. The test for tracked != 0 matters because 0 % 10
    // is 0 as well, which would force a detection right after each detection.
    const bool forced = redetectInterval != 0 && tracked != 0 && tracked % redetectInterval == 0;
    // Without on-demand input the faces are followed on the detector picture itself, so it has to
    // be ready before the loop below. In the on-demand case detectForTracking prepares it, and a
    // frame that is only followed skips that cost.
    if (!detectorInputOnDemand) {
        if (const int code = prepareDetectorInput(image, width, height, format, frameRotation, networkFormat))
            return code;
    }
    bool lost = false;
    if (!trackedIds.empty() && !forced) {
        if (!detectorInputOnDemand) {
            // The call stands left of the || so that every face is still followed after one is
            // lost. Swapping the operands would leave later faces with last frame's box, and the
            // detection matches against these boxes.
            for (const std::uint64_t id : trackedIds)
                lost = !followOnDetectorInput(id) || lost;
        } else if (landmarkKind == 2) {
            ensurePreviousFaceStates();
            for (const std::uint64_t id : trackedIds)
                lost = !followOnAlignedCrop(id, image, format) || lost;
        } else {
            lost = !followOnPool(image, width, height, format, frameRotation);
        }
        tracker->keepIds(trackedIds);
        counters.trackedFrameCount = lost ? 0 : counters.trackedFrameCount + 1;
    }
    // One lost face is enough to detect again for the whole frame; the faces that were followed
    // keep their ids only through the matching in detectForTracking.
    const bool detected = lost || trackedIds.empty() || forced;
    if (detected) {
        if (forced)
            counters.trackedFrameCount = 0;
        if (const int code = detectForTracking(image, width, height, format, frameRotation))
            return code;
    }
    if (landmarkKind == 2) {
        for (const auto& entry : trackedBoxes) {
            // followOnAlignedCrop reports a face without a previous state as lost, so a face new
            // in this frame gets one that starts from its current box.
            if (!previousFaceStates.count(entry.first)) {
                SVxcFaceTrackState& state = previousFaceStates[entry.first];
                state = SVxcFaceTrackState {};
                state.box = entry.second;
                state.hasBox = 1;
            }
            SVxcFaceTrackState& current = currentFaceStates[entry.first];
            current.box = entry.second;
            current.hasBox = 1;
            // After a detection the box may have jumped, and the crop kept from following belongs
            // to the old position. Without this flag faceTrackingCrop gets no earlier crop to hold
            // on to.
            if (detected)
                current.hasTrackCrop = 0;
        }
    }
    // In place: a steady frame keeps its faces, and so the map's nodes.
    for (auto entry = trackedDetectorBoxes.begin(); entry != trackedDetectorBoxes.end();)
        entry = trackedBoxes.count(entry->first) ? std::next(entry) : trackedDetectorBoxes.erase(entry);
    for (const auto& entry : trackedBoxes)
        trackedDetectorBoxes[entry.first] = trackModeDetectorBox(entry.second, scaleX, scaleY);
    return trackedFaceResults(image, width, height, format, results, boxesOnly);
}

// Returns false when at least one face was lost. Lost faces keep their old box in trackedBoxes,
// which gives the detection that follows something to match, so they can get their id back.
// poolTrackers must not be empty while faces are tracked, since its size is the divisor that picks
// a slot.
bool CVxFaceContextImpl::followOnPool(const SVxImagePlanes& image, int width, int height, int format, int frameRotation)
{
    const std::size_t count = trackedIds.size();
    const std::size_t slots = poolTrackers.size();
    // Here 0 means not followed, the opposite of poolLandmarks, where 0 means success. A face that
    // has no box and so gets no task therefore counts as lost.
    taskSlots.assign(count, 0);
    taskBoxes.assign(count, SVxcFaceBox {});
    taskCompletions.assign(count, SVxFaceTaskCompletion {});
    // The tasks are passed by address, so this vector must not grow once the first one is
    // submitted.
    trackTasks.resize(count);
    for (std::size_t index = 0; index < count; ++index) {
        const auto box = trackedBoxes.find(trackedIds[index]);
        if (box == trackedBoxes.end())
            continue;
        trackTasks[index] = { &image, width, height, frameRotation, format, trackedIds[index], box->second,
            poolTrackers[index % slots], taskSlots.data(), taskBoxes.data(), static_cast<int>(index) };
        submitFaceTask(pool, &taskCompletions, index, slots, &trackTasks[index], runTrackTask);
    }
    waitForFaceTasks(pool, &taskCompletions);
    // Each slot tracker learnt the regions of its own faces; all of them are to know every face's.
    for (std::size_t index = 0; index < count; ++index) {
        if (!trackedBoxes.count(trackedIds[index]))
            continue;
        // These fresh entries have to be spread before the first-known merge below; otherwise a
        // stale copy in slot 0 would win over what slot 2 has just learnt.
        shareFollowedEntry(poolTrackers, index % slots, trackedIds[index], &CVxFaceTracker::tracks);
        shareFollowedEntry(poolTrackers, index % slots, trackedIds[index], &CVxFaceTracker::crops);
    }
    shareFirstKnownEntries(poolTrackers, &CVxFaceTracker::tracks);
    shareFirstKnownEntries(poolTrackers, &CVxFaceTracker::crops);
    // Comes after the merge, because the merge also spreads entries of identities that are no
    // longer tracked.
    for (CVxFaceTracker* slot : poolTrackers)
        slot->keepIds(trackedIds);
    bool followed = true;
    for (std::size_t index = 0; index < count; ++index) {
        const SVxcFaceBox& box = taskBoxes[index];
        // The edges are inclusive, hence the + 1: a box from 100 to 118 is 19 pixels wide and
        // counts as lost, one from 100 to 119 is 20 wide and stays.
        if (!taskSlots[index] || box.right - box.left + 1.0f < kTrackModeMinSide
            || box.bottom - box.top + 1.0f < kTrackModeMinSide) {
            followed = false;
            continue;
        }
        trackedBoxes[trackedIds[index]] = box;
        trackedDetectorBoxes[trackedIds[index]] = trackModeDetectorBox(box, scaleX, scaleY);
    }
    return followed;
}

// Replaces the tracked identities with the detected faces. A failure returns before anything is
// cleared, so the earlier ids and boxes remain for the next frame. Without a detection the lists
// end up empty, which makes the next frame detect again.
int CVxFaceContextImpl::detectForTracking(
    const SVxImagePlanes& image, int width, int height, int format, int frameRotation)
{
    if (detectorInputOnDemand) {
        if (const int code = prepareDetectorInput(image, width, height, format, frameRotation, networkFormat))
            return code;
    }
    std::vector<std::int32_t> boxes;
    std::vector<float> scores;
    if (const int code = detectOnInput(&boxes, &scores))
        return code;
    std::vector<SVxcFaceBox> upright;
    for (std::size_t index = 0; index < scores.size(); ++index) {
        // boxes is flat with four values for each score: face 2 starts at element 8. Multiplying
        // by the scales takes the values from detector input pixels to upright frame pixels, the
        // space trackedBoxes uses.
        const std::int32_t* box = &boxes[4 * index];
        upright.push_back({ static_cast<float>(box[0]) * scaleX, static_cast<float>(box[1]) * scaleY,
            static_cast<float>(box[2]) * scaleX, static_cast<float>(box[3]) * scaleY });
    }
    std::map<std::size_t, std::uint64_t> matches;
    // Has to run before the clearing below, since the old boxes are what the detections are
    // compared with. The result maps a detection's index to the id it inherits; a detection
    // without a match gets the next new id.
    matchDetectionsToTracks(upright, trackedBoxes, kTrackModeMatchThreshold, kTrackModeContainThreshold, &matches);
    trackedIds.clear();
    trackedBoxes.clear();
    for (std::size_t index = 0; index < upright.size(); ++index) {
        const auto match = matches.find(index);
        const std::uint64_t id = match != matches.end() ? match->second : counters.nextTrackId++;
        trackedIds.push_back(id);
        trackedBoxes[id] = upright[index];
    }
    return 0;
}

int CVxFaceContextImpl::trackedFaceResults(const SVxImagePlanes& image, int width, int height, int format,
    std::vector<SVxcFaceResult>* results, bool boxesOnly)
{
    results->assign(trackedDetectorBoxes.size(), SVxcFaceResult {});
    const bool placed = detectorKind == 1;
    const float boundsWidth = static_cast<float>(placed ? frameCropHelper.placedWidth() : detectorInputWidth);
    const float boundsHeight = static_cast<float>(placed ? frameCropHelper.placedHeight() : detectorInputHeight);
    std::vector<SVxcFaceBox>& uprightBoxes = trackedUprightBoxes;
    uprightBoxes.clear();
    std::size_t index = 0;
    // The map is ordered by id, so results and uprightBoxes come out in ascending id order, not in
    // the order of trackedIds. The later loops rely on both being filled in this same order.
    for (const auto& entry : trackedDetectorBoxes) {
        SVxcFaceResult& face = (*results)[index++];
        SVxcFaceBox upright {};
        const SVxcRect box = faceBoxOfDetection(
            entry.second, boundsWidth, boundsHeight, scaleX, scaleY, rotation, width, height, &upright);
        face.box[0] = box.left;
        face.box[1] = box.top;
        face.box[2] = box.right;
        face.box[3] = box.bottom;
        face.trackId = entry.first;
        face.hasVisibility = 0;
        uprightBoxes.push_back(upright);
    }
    if (boxesOnly)
        return 0;
    if (landmarkKind == 1) {
        if (const int code = poolLandmarks(image, format, uprightBoxes, results))
            return code;
    } else {
        index = 0;
        for (const auto& entry : trackedDetectorBoxes) {
            SVxcFaceResult& face = (*results)[index];
            EVxcLandmarkOutcome outcome = EVxcLandmarkOutcome::Done;
            int code = 0;
            if (landmarkKind == 0) {
                SVxcLandmarkStart start;
                start.box = uprightBoxes[index];
                code = runFaceLandmarks(*this, image, format, start, &face, &outcome);
            } else {
                code = runStatefulLandmarks(*this, entry.first, uprightBoxes[index], image, format, &face, &outcome);
            }
            // One unusable face empties the results of the whole frame. When only the outcome is
            // at fault, code is still 0 and the caller sees success without faces.
            if (code != 0 || outcome == EVxcLandmarkOutcome::Unusable) {
                results->clear();
                return code;
            }
            ++index;
        }
        if (landmarkKind == 2)
            pruneFaceStates(*this, trackedIds);
    }
    // Runs last because the points are upright until here, and poolLandmarks derives the upright
    // tracked boxes from them.
    turnPointsBack(results, rotation, width, height);
    return 0;
}

// Runs the landmarks of all faces on the pool, then feeds the point bounds back as the boxes to
// follow in the next frame. Returns 0 even on failure, which shows only as empty results.
// poolResizers needs at least as many entries as poolLandmarkers, because both are indexed with
// the same slot.
int CVxFaceContextImpl::poolLandmarks(const SVxImagePlanes& image, int format,
    const std::vector<SVxcFaceBox>& uprightBoxes, std::vector<SVxcFaceResult>* results)
{
    const std::size_t count = results->size();
    const std::size_t slots = poolLandmarkers.size();
    taskSlots.assign(count, 0);
    taskCompletions.assign(count, SVxFaceTaskCompletion {});
    landmarkTasks.resize(count);
    const SVxcFaceLandmarkParams params { rotationCodeOfDegrees(rotation), networkFormat, rotation };
    bool usable = true;
    for (std::size_t index = 0; index < count && usable; ++index) {
        SVxcFaceResult& face = (*results)[index];
        const SVxcFaceBox& box = uprightBoxes[index];
        // The margin is 7.5 percent a side: a box from 0 to 99 is 100 wide and gives a stable box
        // from -7.5 to 106.5. It is reused, which keeps the landmark crop still, while the new box
        // stays inside it and covers more than half its area; here that holds down to a side of
        // about 81. The negated comparison also rebuilds the box when the ratio is not a number.
        const float mx = (box.right - box.left + 1.0f) * 0.075f;
        const float my = (box.bottom - box.top + 1.0f) * 0.075f;
        const auto stable = stableBoxes.find(face.trackId);
        if (stable == stableBoxes.end() || !trackModeInside(box, stable->second)
            || !(trackModeArea(box) / trackModeArea(stable->second) > 0.5f))
            stableBoxes[face.trackId] = { box.left - mx, box.top - my, box.right + mx, box.bottom + my };
        const SVxcFaceBox& stableBox = stableBoxes[face.trackId];
        const SVxcRect back = truncateBox(rotateBoxBack(stableBox, rotation, frameWidth, frameHeight));
        // The reported box becomes the stable one, turned back to the frame as passed, in place of
        // the tighter box set by trackedFaceResults.
        face.box[0] = back.left;
        face.box[1] = back.top;
        face.box[2] = back.right;
        face.box[3] = back.bottom;
        SVxcSquareRegion square;
        usable = prepareSquareRegion(*this, image, format, stableBox, nullptr, &square);
        if (!usable)
            break;
        landmarkTasks[index] = { params, square.region, square.layout,
            { static_cast<float>(square.crop.left), static_cast<float>(square.crop.top) }, poolResizers[index % slots],
            poolLandmarkers[index % slots], &face, &taskSlots[index] };
        submitFaceTask(pool, &taskCompletions, index, slots, &landmarkTasks[index], runLandmarkTask);
    }
    // Needed after an early break as well: tasks already submitted still hold pointers into
    // results and taskSlots, and results may be cleared below.
    waitForFaceTasks(pool, &taskCompletions);
    bool failed = !usable;
    for (std::size_t index = 0; index < count && usable; ++index) {
        if (taskSlots[index] == 0)
            continue;
        VxcLogLine* line = nullptr;
        VxcLogLineAppend(VxcLogLineAppendInt(VxcLogLineError(&line), static_cast<int>(index)), " th run meet error");
        VxcReleaseLogLine(&line);
        failed = true;
    }
    if (failed) {
        results->clear();
        return 0;
    }
    for (const SVxcFaceResult& face : *results) {
        // Points with a score of 0.3 or less are too weak to steer the tracking, so such a face
        // keeps the box it was followed or detected with.
        if (face.score <= 0.3f)
            continue;
        const SVxcFaceBox bounds = trackModePointBounds(face.points);
        trackedBoxes[face.trackId] = bounds;
        trackedDetectorBoxes[face.trackId] = trackModeDetectorBox(bounds, scaleX, scaleY);
    }
    // Stable boxes of vanished faces are tolerated until more than ten entries have gathered, so
    // small maps skip the search.
    if (stableBoxes.size() > 10) {
        for (auto entry = stableBoxes.begin(); entry != stableBoxes.end();) {
            const bool kept = std::find(trackedIds.begin(), trackedIds.end(), entry->first) != trackedIds.end();
            entry = kept ? std::next(entry) : stableBoxes.erase(entry);
        }
    }
    return 0;
}
