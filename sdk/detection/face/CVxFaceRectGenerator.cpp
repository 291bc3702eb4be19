// The worker's full detection of run mode 0 and the face boxes it tracks.

#include "CVxFaceContextImpl.h"
#include "CVxFaceContextImplWorker_p.h"
#include "CVxFaceLandmarkNet.h"
#include "CVxFaceTracker.h"
#include "VxcFaceGeometry.h"
#include "VxcFaceMatching.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRectGeneratorMatchThreshold = 0.25f;
constexpr float kRectGeneratorContainThreshold = 0.52f;

SVxcFaceBox boundsOfLandmarks(const SVxcPoint2f* points, int count)
{
    SVxcFaceBox box { std::round(points[0].x), std::round(points[0].y), std::round(points[0].x),
        std::round(points[0].y) };
    for (int index = 1; index < count; ++index) {
        box.left = std::min(box.left, std::round(points[index].x));
        box.top = std::min(box.top, std::round(points[index].y));
        box.right = std::max(box.right, std::round(points[index].x));
        box.bottom = std::max(box.bottom, std::round(points[index].y));
    }
    return box;
}

} // namespace

int CVxFaceContextImpl::faceBoxesFromDetections(
    const std::vector<std::int32_t>& detections, std::vector<SVxcFaceBox>* faceBoxes)
{
    faceBoxes->clear();
    const float w = static_cast<float>(detectorInputWidth);
    const float h = static_cast<float>(detectorInputHeight);
    const bool fromLandmarks = modelVersion < SVxcModelVersion { 1, 2, 0 } && landmarkType == 0;
    for (std::size_t index = 0; index + 3 < detections.size(); index += 4) {
        SVxcFaceBox box { static_cast<float>(detections[index]), static_cast<float>(detections[index + 1]),
            static_cast<float>(detections[index + 2]), static_cast<float>(detections[index + 3]) };
        if (fromLandmarks) {
            const SVxcRect rect = truncateBox(clampDetectorBox(box, w, h));
            float scale = 1.0f;
            if (!workerLandmarkCropHelper.prepareCropUpright(detectorInput, rect, networkFormat, &scale))
                return 14;
            const VxcImageBuffer& input
                = greyInput ? workerLandmarkCropHelper.greyOutput() : workerLandmarkCropHelper.colourOutput();
            SVxcPoint2f points[106];
            if (const int code = workerLandmarker->runSingleOutput(input.planes, input.pixelFormat,
                    static_cast<float>(rect.left), static_cast<float>(rect.top), scale, points))
                return code;
            box = boundsOfLandmarks(points, 106);
        }
        faceBoxes->push_back(clampDetectorBox(box, w, h));
    }
    return 0;
}

void CVxFaceContextImpl::runRectGenerator()
{
    std::vector<std::int32_t> boxes;
    std::vector<float> scores;
    int code = detectOnInput(&boxes, &scores);
    if (code == 0) {
        std::vector<std::int32_t> sized;
        for (std::size_t index = 0; index < scores.size(); ++index) {
            const std::int32_t* box = &boxes[4 * index];
            if (static_cast<float>(minFaceHeight) > static_cast<float>(box[3] - box[1]) * scaleY
                || static_cast<float>(minFaceWidth) > static_cast<float>(box[2] - box[0]) * scaleX)
                continue;
            sized.insert(sized.end(), box, box + 4);
        }
        std::vector<SVxcFaceBox> faceBoxes;
        code = faceBoxesFromDetections(sized, &faceBoxes);
        if (code == 0) {
            const std::map<std::uint64_t, SVxcFaceBox>& known = worker->workerDetectorBoxes;
            std::map<std::size_t, std::uint64_t> matches;
            matchDetectionsToTracks(
                faceBoxes, known, kRectGeneratorMatchThreshold, kRectGeneratorContainThreshold, &matches);
            trackedIds.clear();
            trackedDetectorBoxes.clear();
            trackedBoxes.clear();
            newTrackIds.clear();
            std::uint64_t fresh = 0;
            for (std::size_t index = 0; index < faceBoxes.size(); ++index) {
                const auto match = matches.find(index);
                std::uint64_t id = 0;
                if (match != matches.end()) {
                    id = match->second;
                } else {
                    id = counters.nextTrackId + fresh++;
                    newTrackIds.insert(id);
                }
                trackedIds.push_back(id);
                const auto tracked = known.find(id);
                trackedDetectorBoxes[id] = tracked != known.end() ? tracked->second : faceBoxes[index];
            }
            for (const auto& entry : trackedDetectorBoxes) {
                const SVxcFaceBox& box = entry.second;
                trackedBoxes[entry.first] = { box.left * handOff.scaleX, box.top * handOff.scaleY,
                    box.right * handOff.scaleX, box.bottom * handOff.scaleY };
            }
            counters.nextTrackId += fresh;
            if (tracker)
                tracker->keepIds(trackedIds);
            counters.emptyDetectionCount = sized.empty() ? counters.emptyDetectionCount + 1 : 0;
        }
    }
    if (code != 0)
        workerError = code;
}
