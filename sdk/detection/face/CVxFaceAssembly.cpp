// The asynchronous mode's faces, from the worker's boxes: landmarks on crops that stay still while
// the face does, and closed eyes snapped.

#include "CVxFaceContextImpl.h"
#include "VxcFaceEyeSnapping.h"
#include "VxcFaceGeometry.h"
#include "VxcFaceLandmarkPass.h"
#include "VxcFaceStatefulLandmarks.h"

#include <algorithm>

namespace {

template <typename Value>
void keepOnlyFaceIds(std::map<std::uint64_t, Value>* entries, const std::vector<std::uint64_t>& ids)
{
    for (auto entry = entries->begin(); entry != entries->end();) {
        const bool kept = std::find(ids.begin(), ids.end(), entry->first) != ids.end();
        entry = kept ? std::next(entry) : entries->erase(entry);
    }
}

SVxcFaceBox scaledToUpright(const SVxcFaceBox& box, float sx, float sy)
{
    return { box.left * sx, box.top * sy, box.right * sx, box.bottom * sy };
}

bool bandHolds(const CVxFaceContextImpl::SCropBand& band, const SVxcFaceBox& box)
{
    return box.left >= band.outer.left && box.right <= band.outer.right && box.top >= band.outer.top
        && box.bottom <= band.outer.bottom && box.left <= band.inner.left && box.right >= band.inner.right
        && box.top <= band.inner.top && box.bottom >= band.inner.bottom;
}

} // namespace

int CVxFaceContextImpl::assembleFaces(const SVxImagePlanes& image, int width, int height, int format,
    std::vector<SVxcFaceResult>* results, bool boxesOnly)
{
    std::map<std::uint64_t, SVxcFaceBox>& boxes = assembledBoxes;
    copyTrackedBoxes(&boxes);
    results->assign(boxes.size(), SVxcFaceResult {});
    const bool placed = detectorKind == 1;
    const float boundsWidth = static_cast<float>(placed ? frameCropHelper.placedWidth() : detectorInputWidth);
    const float boundsHeight = static_cast<float>(placed ? frameCropHelper.placedHeight() : detectorInputHeight);
    const bool grownPointCrop = !(modelVersion < SVxcModelVersion { 1, 2, 0 }) || landmarkType == 1;
    std::vector<std::uint64_t>& ids = assembledIds;
    ids.clear();
    std::size_t index = 0;
    for (const auto& entry : boxes) {
        const std::uint64_t id = entry.first;
        SVxcFaceResult& face = (*results)[index++];
        const SVxcFaceBox clamped = clampDetectorBox(entry.second, boundsWidth, boundsHeight);
        const SVxcFaceBox upright = scaledToUpright(clamped, scaleX, scaleY);
        const SVxcRect frameBox = roundBox(rotateBoxBack(upright, rotation, width, height));
        face.box[0] = frameBox.left;
        face.box[1] = frameBox.top;
        face.box[2] = frameBox.right;
        face.box[3] = frameBox.bottom;
        face.trackId = id;
        ids.push_back(id);
        if (boxesOnly)
            continue;
        SVxcLandmarkStart start;
        start.box = upright;
        EVxcLandmarkOutcome outcome = EVxcLandmarkOutcome::Done;
        int code = 0;
        if (landmarkKind == 0) {
            const float w = clamped.right - clamped.left + 1.0f;
            const float h = clamped.bottom - clamped.top + 1.0f;
            const SCropBand fresh { clampDetectorBox({ clamped.left + 0.15f * w, clamped.top + 0.15f * h,
                                                         clamped.right - 0.15f * w, clamped.bottom - 0.15f * h },
                                        boundsWidth, boundsHeight),
                clampDetectorBox({ clamped.left - 0.15f * w, clamped.top - 0.15f * h, clamped.right + 0.15f * w,
                                     clamped.bottom + 0.15f * h },
                    boundsWidth, boundsHeight) };
            const auto kept = cropBands.find(id);
            if (kept == cropBands.end() || !bandHolds(kept->second, clamped))
                cropBands[id] = fresh;
            const SVxcFaceBox source = scaledToUpright(cropBands[id].outer, scaleX, scaleY);
            SVxcRect cropBox = grownPointCrop
                ? truncateBox(rotateBoxBack(growBox(source, 0.05f, uprightWidth(), uprightHeight()), rotation, width,
                    height))
                : roundBox(rotateBoxBack(source, rotation, width, height));
            if (!isCropBoxValid(&cropBox, width, height)) {
                results->clear();
                return 0;
            }
            start.pointCrop = &cropBox;
            code = runFaceLandmarks(*this, image, format, start, &face, &outcome);
        } else if (landmarkKind == 1) {
            SVxcRect checked = frameBox;
            if (!isCropBoxValid(&checked, width, height)) {
                results->clear();
                return 0;
            }
            const auto previous = previousCrops.find(id);
            start.previousSquare = previous != previousCrops.end() ? &previous->second : nullptr;
            start.mirrored = mirrored;
            SVxcFaceBox crop {};
            start.usedCrop = &crop;
            code = runFaceLandmarks(*this, image, format, start, &face, &outcome);
            if (code == 0 && outcome == EVxcLandmarkOutcome::Done)
                previousCrops[id] = crop;
        } else {
            code = runStatefulLandmarks(*this, id, upright, image, format, &face, &outcome);
        }
        if (outcome == EVxcLandmarkOutcome::Unusable || (code != 0 && landmarkKind == 2))
            results->clear();
        if (code != 0 || outcome == EVxcLandmarkOutcome::Unusable)
            return code;
    }
    if (landmarkKind == 0)
        keepOnlyFaceIds(&cropBands, ids);
    else if (landmarkKind == 1)
        keepOnlyFaceIds(&previousCrops, ids);
    else
        pruneFaceStates(*this, ids);
    if (boxesOnly)
        return 0;
    turnPointsBack(results, rotation, width, height);
    for (SVxcFaceResult& face : *results)
        snapClosedEyes(&face, eyeClosedThreshold, eyeCheckAngleMin, eyeCheckAngleMax);
    return 0;
}
