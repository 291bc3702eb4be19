#include "VxcFaceLandmarkPass.h"

#include "CVxFaceContextImpl.h"
#include "CVxFaceLandmarkNet.h"
#include "VxPixelFormat.h"
#include "VxcTransformImage.h"

#include <algorithm>

namespace {

bool isPackedRgbFormat(int pixelFormat)
{
    return pixelFormat == VxPixelFormatARGB || pixelFormat == VxPixelFormatRGBA || pixelFormat == VxPixelFormatBGRA;
}

} // namespace

int rotationCodeOfDegrees(int degrees)
{
    return degrees == 90 ? 1 : degrees == 180 ? 2 : degrees == 270 ? 3 : 0;
}

namespace {

struct SUprightFrame {
    int width;
    int height;
};

SUprightFrame uprightFrameOf(const CVxFaceContextImpl& context)
{
    const bool quarter = context.rotation == 90 || context.rotation == 270;
    return { quarter ? context.frameHeight : context.frameWidth, quarter ? context.frameWidth : context.frameHeight };
}

int runPointLandmarks(CVxFaceContextImpl& context, const SVxImagePlanes& image, int pixelFormat,
    const SVxcLandmarkStart& start, SVxcFaceResult* face)
{
    const SUprightFrame upright = uprightFrameOf(context);
    SVxcRect cropBox { face->box[0], face->box[1], face->box[2], face->box[3] };
    if (start.pointCrop) {
        cropBox = *start.pointCrop;
    } else if (!(context.modelVersion < SVxcModelVersion { 1, 2, 0 }) || context.landmarkType == 1) {
        const SVxcFaceBox grown = growBox(start.box, 0.05f, upright.width, upright.height);
        cropBox = truncateBox(rotateBoxBack(grown, context.rotation, context.frameWidth, context.frameHeight));
    }
    SVxcRect used {};
    float scale = 1.0f;
    if (!context.landmarkCropHelper.prepareCrop(
            image, cropBox, pixelFormat, context.rotation, &used, &scale, !context.greyInput, context.greyInput))
        return 14;
    const SVxcRect uprightCrop = rotateRectUpright(used, context.rotation, context.frameWidth, context.frameHeight);
    const VxcImageBuffer& input
        = context.greyInput ? context.landmarkCropHelper.greyOutput() : context.landmarkCropHelper.colourOutput();
    const float x0 = static_cast<float>(uprightCrop.left);
    const float y0 = static_cast<float>(uprightCrop.top);
    if (context.landmarker->hasSecondPoints()) {
        face->hasExtraPoints = 1;
        return context.landmarker->runTwoOutputs(
            input.planes, input.pixelFormat, x0, y0, scale, face->points, face->extraPoints);
    }
    face->hasExtraPoints = 0;
    return context.landmarker->runSingleOutput(input.planes, input.pixelFormat, x0, y0, scale, face->points);
}

// The resized landmark input mirrored into the flip buffer, which input then shows.
bool mirrorLandmarkInput(CVxFaceContextImpl& context, VxcImageView* input)
{
    VxcImageBuffer& flip = context.flipBuffer;
    if (!flip.ensureCapacity(input->width, input->height, { VxPixelFormatNV21, VxPixelFormatRGBA })
        || !flip.setGeometry(input->pixelFormat, input->width, input->height)
        || !VxcMirrorImage(&input->planes, input->pixelFormat, input->width, input->height, &flip.planes))
        return false;
    input->planes = flip.planes;
    return true;
}

int runSquareLandmarks(CVxFaceContextImpl& context, const SVxImagePlanes& image, int pixelFormat,
    const SVxcLandmarkStart& start, SVxcFaceResult* face, EVxcLandmarkOutcome* outcome)
{
    SVxcSquareRegion square;
    if (!prepareSquareRegion(context, image, pixelFormat, start.box, start.previousSquare, &square)) {
        *outcome = EVxcLandmarkOutcome::Unusable;
        return 0;
    }
    const VxcImageView& region = square.region;
    const SVxcResizeCrop& layout = square.layout;
    const SVxcRect& crop = square.crop;
    VxcImageView views[2];
    ResizeLayout resized;
    const int kind = context.greyInput ? ResizeHelper::GreyOnly : ResizeHelper::ColourOnly;
    if (!context.resizer.resizeToCrop(region, rotationCodeOfDegrees(context.rotation), kind, layout, views, &resized))
        return 14;
    if (!resized.valid) {
        *outcome = EVxcLandmarkOutcome::Unusable;
        return 0;
    }
    VxcImageView input = views[context.greyInput ? 1 : 0];
    if (start.mirrored && !mirrorLandmarkInput(context, &input))
        return 14;
    if (start.usedCrop) {
        *start.usedCrop = { static_cast<float>(crop.left), static_cast<float>(crop.top),
            static_cast<float>(crop.right), static_cast<float>(crop.bottom) };
    }
    const float scale = static_cast<float>(layout.width) / static_cast<float>(resized.targetWidth);
    const float x0 = static_cast<float>(crop.left);
    const float y0 = static_cast<float>(crop.top);
    if (const int code = context.landmarker->runWithScore(
            input.planes, input.pixelFormat, x0, y0, scale, face->points, &face->score, start.mirrored))
        return code;
    face->hasExtraPoints = 0;
    if (context.landmarkType == 1 && context.extraLandmarker) {
        float extraScore = 0.0f;
        if (const int code = context.extraLandmarker->runWithScore(
                input.planes, input.pixelFormat, x0, y0, scale, face->extraPoints, &extraScore, start.mirrored))
            return code;
        face->hasExtraPoints = 1;
    }
    return 0;
}

int runAlignedLandmarks(CVxFaceContextImpl& context, const SVxImagePlanes& image, int pixelFormat,
    const SVxcLandmarkStart& start, SVxcFaceResult* face, EVxcLandmarkOutcome* outcome)
{
    const SUprightFrame upright = uprightFrameOf(context);
    const SVxcFaceBox square = alignedCrop(start.box, 0.15f, upright.width, upright.height, start.history);
    if (start.usedCrop)
        *start.usedCrop = square;
    const SVxcRect squareRect = truncateBox(square);
    const SVxcRect back = rotateRectBack(squareRect, context.rotation, context.frameWidth, context.frameHeight);
    face->box[0] = back.left;
    face->box[1] = back.top;
    face->box[2] = back.right;
    face->box[3] = back.bottom;
    const SVxImagePlanes* crop = context.alignedCropHelper.crop(image, context.frameWidth, context.frameHeight,
        pixelFormat, context.rotation, back, context.landmarkInputWidth, context.landmarkInputHeight,
        context.networkFormat);
    if (!crop) {
        *outcome = EVxcLandmarkOutcome::Unusable;
        return 0;
    }
    const float scaleX = static_cast<float>(squareRect.right - squareRect.left + 1)
        / static_cast<float>(context.landmarkInputWidth);
    const float scaleY = static_cast<float>(squareRect.bottom - squareRect.top + 1)
        / static_cast<float>(context.landmarkInputHeight);
    const float x0 = static_cast<float>(squareRect.left);
    const float y0 = static_cast<float>(squareRect.top);
    std::vector<float> visibility;
    if (const int code = context.landmarker->runWithVisibility(
            *crop, context.networkFormat, x0, y0, scaleX, scaleY, face->points, &face->score, &visibility))
        return code;
    face->hasVisibility = visibility.size() >= 106 ? 1 : 0;
    if (face->hasVisibility)
        std::copy(visibility.begin(), visibility.begin() + 106, face->visibility);
    face->hasExtraPoints = 0;
    if (context.landmarkType == 1 && context.extraLandmarker) {
        float extraScore = 0.0f;
        std::vector<float> extraVisibility;
        if (const int code = context.extraLandmarker->runWithVisibility(*crop, context.networkFormat, x0, y0, scaleX,
                scaleY, face->extraPoints, &extraScore, &extraVisibility))
            return code;
        face->hasExtraPoints = 1;
    }
    return 0;
}

} // namespace

bool prepareSquareRegion(const CVxFaceContextImpl& context, const SVxImagePlanes& image, int pixelFormat,
    const SVxcFaceBox& box, const SVxcFaceBox* previousSquare, SVxcSquareRegion* out)
{
    const SUprightFrame upright = uprightFrameOf(context);
    SVxcSquareCrop square = squareCrop(box, 0.15f, previousSquare, upright.width, upright.height);
    SVxcRect aligned
        = evenRectInward(rotateRectBack(square.clamped, context.rotation, context.frameWidth, context.frameHeight));
    if (!isCropBoxValid(&aligned, context.frameWidth, context.frameHeight))
        return false;
    const SVxcRect alignedUpright = rotateRectUpright(aligned, context.rotation, context.frameWidth, context.frameHeight);
    SVxcRect& crop = square.crop;
    if (crop.left == square.clamped.left && crop.top == square.clamped.top) {
        crop = { alignedUpright.left, alignedUpright.top, alignedUpright.left + crop.right - crop.left,
            alignedUpright.top + crop.bottom - crop.top };
    }
    out->crop = crop;
    out->layout = { crop.right - crop.left + 1, crop.bottom - crop.top + 1, alignedUpright.left - crop.left,
        alignedUpright.top - crop.top };
    cropPlanes(image, aligned, pixelFormat, &out->region.planes);
    out->region.pixelFormat = pixelFormat;
    out->region.width = aligned.right - aligned.left + 1;
    out->region.height = aligned.bottom - aligned.top + 1;
    return out->region.width > 10 && out->region.height > 10;
}

int faceNetworkFormat(int pixelFormat, bool greyInput)
{
    if (greyInput)
        return isPackedRgbFormat(pixelFormat) ? VxPixelFormatNV12 : pixelFormat;
    return isPackedRgbFormat(pixelFormat) ? pixelFormat : VxPixelFormatRGBA;
}

int runFaceLandmarks(CVxFaceContextImpl& context, const SVxImagePlanes& image, int pixelFormat,
    const SVxcLandmarkStart& start, SVxcFaceResult* face, EVxcLandmarkOutcome* outcome)
{
    *outcome = EVxcLandmarkOutcome::Done;
    int code = 0;
    if (context.landmarkKind == 0)
        code = runPointLandmarks(context, image, pixelFormat, start, face);
    else if (context.landmarkKind == 1)
        code = runSquareLandmarks(context, image, pixelFormat, start, face, outcome);
    else
        code = runAlignedLandmarks(context, image, pixelFormat, start, face, outcome);
    if (code != 0 || *outcome == EVxcLandmarkOutcome::Unusable)
        return code;
    setPoseAngles(context.landmarker->poseAngles(), context.landmarker->hasAngles(), context.rotation, face);
    return 0;
}

void turnPointsBack(std::vector<SVxcFaceResult>* faces, int rotation, int width, int height)
{
    for (SVxcFaceResult& face : *faces) {
        for (SVxcPoint2f& point : face.points)
            point = rotatePointBack(point, rotation, width, height);
        if (face.hasExtraPoints) {
            for (SVxcPoint2f& point : face.extraPoints)
                point = rotatePointBack(point, rotation, width, height);
        }
    }
}
