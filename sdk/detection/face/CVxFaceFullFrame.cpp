// The full-frame detection of the face context: one frame or tile at a time, and tiled frames.

#include "CVxFaceContextImpl.h"
#include "VxPixelFormat.h"
#include "VxcFaceDetectionDecoding.h"
#include "VxcFaceLandmarkPass.h"

namespace {

// In these formats one chroma sample covers two pixels in each direction, which limits where a
// tile may be cut.
bool isChromaHalvedFormat(int pixelFormat)
{
    return pixelFormat == VxPixelFormatYUV420P || pixelFormat == VxPixelFormatNV12 || pixelFormat == VxPixelFormatNV21;
}

// Shifts a face from tile to frame coordinates: in a tile starting at x 480, a box from 10 to 50
// becomes 490 to 530.
void moveFaceIntoFrame(SVxcFaceResult* face, int left, int top)
{
    face->box[0] += left;
    face->box[2] += left;
    face->box[1] += top;
    face->box[3] += top;
    const auto movePoints = [left, top](SVxcPoint2f* points, int count) {
        for (int index = 0; index < count; ++index) {
            points[index].x += static_cast<float>(left);
            points[index].y += static_cast<float>(top);
        }
    };
    movePoints(face->points, 106);
    if (face->hasExtraPoints)
        movePoints(face->extraPoints, 134);
}

} // namespace

int CVxFaceContextImpl::detectFacesFullFrame(const SVxImagePlanes& image, int width, int height, int pixelFormat,
    int frameRotation, std::vector<SVxcFaceResult>* results, bool boxesOnly)
{
    // For a tile these members take the tile's size, not that of the whole frame.
    frameWidth = width;
    frameHeight = height;
    rotation = frameRotation;
    if (const int code
        = prepareDetectorInput(image, width, height, pixelFormat, frameRotation, faceNetworkFormat(pixelFormat, greyInput)))
        return code;
    std::vector<std::int32_t> boxes;
    std::vector<float> scores;
    if (const int code = detectOnInput(&boxes, &scores))
        return code;
    std::vector<std::size_t> sized;
    for (std::size_t index = 0; index < scores.size(); ++index) {
        const std::int32_t* box = &boxes[4 * index];
        // Detector pixels are scaled to upright frame pixels first: with scaleX 2 and a minimum of
        // 30, a width of 20 counts as 40 and stays, while 14 counts as 28 and is dropped.
        // detectOnInput has already applied maxFaceCount, so a dropped box is not replaced by a
        // later one.
        if (static_cast<float>(box[3] - box[1]) * scaleY >= static_cast<float>(minFaceHeight)
            && static_cast<float>(box[2] - box[0]) * scaleX >= static_cast<float>(minFaceWidth))
            sized.push_back(index);
    }
    // results is not touched on this path, so the caller must pass it in empty.
    if (sized.empty())
        return 0;
    // The first generation's boxes lie in the part of its input the frame was placed in.
    const bool placed = detectorKind == 1;
    const float boundsWidth = static_cast<float>(placed ? frameCropHelper.placedWidth() : detectorInputWidth);
    const float boundsHeight = static_cast<float>(placed ? frameCropHelper.placedHeight() : detectorInputHeight);
    results->assign(sized.size(), SVxcFaceResult {});
    for (std::size_t face = 0; face < sized.size(); ++face) {
        const std::int32_t* box = &boxes[4 * sized[face]];
        SVxcFaceResult& result = (*results)[face];
        SVxcLandmarkStart start;
        // One call gives both the box to report, in frame pixels, and start.box, from which the
        // landmark pass begins.
        const SVxcRect frameBox = faceBoxOfDetection({ static_cast<float>(box[0]), static_cast<float>(box[1]),
                                                         static_cast<float>(box[2]), static_cast<float>(box[3]) },
            boundsWidth, boundsHeight, scaleX, scaleY, rotation, width, height, &start.box);
        result.box[0] = frameBox.left;
        result.box[1] = frameBox.top;
        result.box[2] = frameBox.right;
        result.box[3] = frameBox.bottom;
        result.score = scores[sized[face]];
        // Only a position within this call, so it repeats from tile to tile; detectEveryFrame puts
        // the lasting identity in its place.
        result.trackId = face;
        result.hasVisibility = 0;
        if (boxesOnly)
            continue;
        EVxcLandmarkOutcome outcome = EVxcLandmarkOutcome::Done;
        if (const int code = runFaceLandmarks(*this, image, pixelFormat, start, &result, &outcome))
            return code;
        // One unusable crop discards the faces already finished as well, and the frame counts as a
        // success without faces.
        if (outcome == EVxcLandmarkOutcome::Unusable) {
            results->clear();
            return 0;
        }
    }
    if (!boxesOnly)
        turnPointsBack(results, rotation, width, height);
    return 0;
}

int CVxFaceContextImpl::detectFacesTiled(const SVxImagePlanes& image, int width, int height, int pixelFormat,
    int frameRotation, std::vector<SVxcFaceResult>* results, bool boxesOnly)
{
    const std::vector<SVxcRect> tiles
        = faceTiles(width, height, frameRotation, detectorInputWidth, detectorInputHeight);
    // No tiles means that the frame is not elongated enough to be cut, so it is detected whole.
    if (tiles.empty())
        return detectFacesFullFrame(image, width, height, pixelFormat, frameRotation, results, boxesOnly);
    std::vector<SVxcFaceResult> collected;
    std::vector<SVxcFaceResult> tileFaces;
    for (SVxcRect tile : tiles) {
        // An odd edge would split a chroma sample between two pixels. The loop variable is a copy,
        // so the later size and shift use the adjusted tile.
        if (isChromaHalvedFormat(pixelFormat))
            tile = evenRect(tile);
        SVxImagePlanes view = image;
        cropPlanes(image, tile, pixelFormat, &view);
        // A tile without faces leaves the vector as it is, so the previous tile's faces would
        // otherwise be collected twice.
        tileFaces.clear();
        // Tile edges are inclusive, hence the 1: columns 0 to 639 are 640 wide. An error returns
        // before anything collected reaches results.
        if (const int code = detectFacesFullFrame(view, tile.right - tile.left + 1, tile.bottom - tile.top + 1,
                pixelFormat, frameRotation, &tileFaces, boxesOnly))
            return code;
        for (SVxcFaceResult& face : tileFaces) {
            moveFaceIntoFrame(&face, tile.left, tile.top);
            collected.push_back(face);
        }
    }
    results->clear();
    // Overlapping tiles can find the same face twice. Suppression can compare these copies only
    // because all faces have been moved into frame coordinates.
    VxcSuppressFaceResults(collected, results);
    return 0;
}
