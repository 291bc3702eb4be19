#include "CVxFaceTracker.h"

#include "VxPixelFormat.h"
#include "VxcConvertRotateScale_p.h"
#include "VxcCopyWithBorder.h"
#include "VxcImageRects.h"
#include "VxcLog.h"
#include "VxcTransformImage.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTrackerBoxValues = 4;
// Luma networks add the third score to the second.
constexpr int kTrackerScoreValues = 3;
const std::vector<int> kTrackerFormats = { VxPixelFormatRGBA, VxPixelFormatNV12, VxPixelFormatYUV420P };

bool trackerIsPlanar(int pixelFormat)
{
    return pixelFormat == VxPixelFormatYUV420P || pixelFormat == VxPixelFormatNV12 || pixelFormat == VxPixelFormatNV21;
}

int trackerOutputCode(VxcFaceNetwork::OutputResult result)
{
    return result == VxcFaceNetwork::OutputResult::Missing ? 3 : 4;
}

void trackerLogError(const char* message)
{
    VxcLogLine* line = nullptr;
    VxcLogLineAppend(VxcLogLineError(&line), message);
    VxcReleaseLogLine(&line);
}

// A predicted side within a pixel of the previous one keeps the previous value.
float trackerSteadySide(float predicted, float previous)
{
    return std::fabs(predicted - previous) < 1.0f ? previous : predicted;
}

// The upright rectangle in the frame as passed, for a frame of width x height turned by degrees.
SVxcRect trackerFrameRect(const SVxcRect& upright, int width, int height, int degrees)
{
    const int x1 = upright.left;
    const int y1 = upright.top;
    const int x2 = upright.right;
    const int y2 = upright.bottom;
    switch (degrees) {
    case 90:
        return { y1, height - 1 - x2, y2, height - 1 - x1 };
    case 180:
        return { width - 1 - x2, height - 1 - y2, width - 1 - x1, height - 1 - y1 };
    case 270:
        return { width - 1 - y2, x1, width - 1 - y1, x2 };
    default:
        return upright;
    }
}

// The region clipped to a width x height picture with truncated coordinates.
SVxcRect trackerClippedRect(const SVxcFaceBox& region, int width, int height)
{
    return { std::max(static_cast<int>(region.left), 0), std::max(static_cast<int>(region.top), 0),
        std::min(static_cast<int>(region.right), width - 1), std::min(static_cast<int>(region.bottom), height - 1) };
}

} // namespace

CVxFaceTracker::CVxFaceTracker(const std::uint8_t* modelBytes, std::size_t length, int* code,
    const SVxcFaceConfig& config, const SVxcModelVersion& version, const SVxcFaceTrackerSettings& settings,
    int landmarkType, const SVxcFaceTrackerNames& names)
    : m_settings(settings)
    , m_version(version)
{
    *code = construct(modelBytes, length, config, landmarkType, names);
}

CVxFaceTracker::~CVxFaceTracker()
{
    VxcReleaseScaleContext(&m_scaler);
}

int CVxFaceTracker::construct(const std::uint8_t* modelBytes, std::size_t length, const SVxcFaceConfig& config,
    int landmarkType, const SVxcFaceTrackerNames& names)
{
    if (!modelBytes || length == 0)
        return 1;
    const VxcFaceNetwork::OpenResult opened = m_network.open(modelBytes, length, config.trackThreads, 0, 0);
    if (opened != VxcFaceNetwork::OpenResult::Opened)
        return opened == VxcFaceNetwork::OpenResult::NoInterpreter ? 17 : 18;
    if (names.valid) {
        m_inputName = names.inputName;
        m_boxesName = names.boxesName;
        m_scoresName = names.scoresName;
    } else {
        const std::vector<std::string> row = VxcFaceTrackerNames(landmarkType, m_version);
        if (row.size() >= 3) {
            m_inputName = row[0];
            m_boxesName = row[1];
            m_scoresName = row[2];
        }
        if (row.size() > 3)
            m_landmarkName = row[3];
    }
    if (!m_network.findInput(m_inputName))
        return 2;
    const VxcFaceNetwork::OutputResult boxes = m_network.findOutput(m_boxesName, &m_boxes, &m_boxCount);
    if (boxes != VxcFaceNetwork::OutputResult::Found)
        return trackerOutputCode(boxes);
    const VxcFaceNetwork::OutputResult scores = m_network.findOutput(m_scoresName, &m_scores, &m_scoreCount);
    if (scores != VxcFaceNetwork::OutputResult::Found)
        return trackerOutputCode(scores);
    if (m_boxCount < kTrackerBoxValues || m_scoreCount < kTrackerScoreValues)
        return 4;
    m_areaFactor = 1.0f;
    if (m_landmarkName.empty())
        return 0;
    const VxcFaceNetwork::OutputResult landmarks = m_network.findOutput(m_landmarkName, &m_landmarks, &m_landmarkCount);
    if (landmarks != VxcFaceNetwork::OutputResult::Found)
        return trackerOutputCode(landmarks);
    m_areaFactor = 0.9f;
    return 0;
}

int CVxFaceTracker::prepareBuffers(int width, int height)
{
    m_buffersReady = false;
    const int side = std::max(width, height);
    bool allocated = m_borderBuffer.ensureCapacity(side, side, kTrackerFormats)
        && m_squareBuffer.ensureCapacity(side, side, kTrackerFormats)
        && m_scaledBuffer.ensureCapacity(inputWidth(), inputHeight(), kTrackerFormats);
    m_lumaInput = !(m_version.major == 1 && m_version.minor == 1 && m_version.patch == 1);
    if (allocated && m_lumaInput)
        allocated = m_lumaView.ensureCapacity(inputWidth(), inputHeight(), { VxPixelFormatNV12 })
            && m_lumaView.setGeometry(VxPixelFormatNV12, inputWidth(), inputHeight());
    m_buffersReady = allocated;
    return allocated ? 0 : 16;
}

SVxcFaceBox CVxFaceTracker::updateRegion(std::uint64_t faceId, const SVxcFaceBox& previousBox, int width, int height)
{
    const auto known = crops.find(faceId);
    const SVxcFaceBox region = VxcUpdateCropRegion(
        known == crops.end() ? nullptr : &known->second, previousBox, width, height, m_settings, m_areaFactor);
    crops[faceId] = region;
    tracks[faceId] = { region, previousBox };
    return region;
}

bool CVxFaceTracker::copyIntoBorder(const SVxImagePlanes& source, int sourceWidth, int sourceHeight, int pixelFormat,
    const SVxcCropEdge& edge, int borderedWidth, int borderedHeight)
{
    if (!m_borderBuffer.setGeometry(pixelFormat, borderedWidth, borderedHeight))
        return false;
    return copyWithBorder(m_borderBuffer.planes.data[0], borderedWidth, borderedHeight,
        m_borderBuffer.planes.lineSize[0], source.data[0], sourceWidth, sourceHeight, source.lineSize[0], edge.offsetX,
        edge.offsetY, trackerIsPlanar(pixelFormat) ? 1 : 4, 0);
}

bool CVxFaceTracker::runOnLuma()
{
    const SVxImagePlanes& luma = m_lumaView.planes;
    return m_network.fillInput(luma.data[0], luma.lineSize[0], VxPixelFormatNV12, m_norm) == 0 && m_network.run()
        && m_boxes->host() && m_scores->host();
}

void CVxFaceTracker::acceptBox(
    const SVxcFaceBox& box, const SVxcFaceBox& previousBox, bool* found, SVxcFaceBox* newBox) const
{
    const SVxcFaceBox steady { trackerSteadySide(box.left, previousBox.left),
        trackerSteadySide(box.top, previousBox.top), trackerSteadySide(box.right, previousBox.right),
        trackerSteadySide(box.bottom, previousBox.bottom) };
    *found = steady.left <= steady.right && steady.top <= steady.bottom;
    if (*found)
        *newBox = steady;
}

int CVxFaceTracker::trackInFrame(const SVxImagePlanes& image, int width, int height, int rotationDegrees,
    int pixelFormat, std::uint64_t faceId, const SVxcFaceBox& previousBox, bool* found, SVxcFaceBox* newBox)
{
    *found = false;
    if (width != m_frameWidth || height != m_frameHeight) {
        const int prepared = prepareBuffers(width, height);
        if (prepared != 0)
            return prepared;
    }
    m_frameWidth = width;
    m_frameHeight = height;
    const bool quarter = rotationDegrees == 90 || rotationDegrees == 270;
    const int uprightWidth = quarter ? height : width;
    const int uprightHeight = quarter ? width : height;
    const SVxcFaceBox region = updateRegion(faceId, previousBox, uprightWidth, uprightHeight);
    const SVxcCropEdge edge = VxcClassifyCropEdge(region, uprightWidth, uprightHeight);

    const SVxcRect rect = evenRect(
        trackerFrameRect(trackerClippedRect(region, uprightWidth, uprightHeight), width, height, rotationDegrees));
    const int cropWidth = rect.right - rect.left + 1;
    const int cropHeight = rect.bottom - rect.top + 1;
    if (cropWidth <= 0 || cropHeight <= 0)
        return 0;
    SVxImagePlanes crop;
    cropPlanes(image, rect, pixelFormat, &crop);
    const int turnedWidth = quarter ? cropHeight : cropWidth;
    const int turnedHeight = quarter ? cropWidth : cropHeight;
    // Without room for the crop the face is lost, as with any other refusal.
    if (!m_uprightBuffer.ensureCapacity(
            std::max(cropWidth, cropHeight), std::max(cropWidth, cropHeight), kTrackerFormats)
        || !m_uprightBuffer.setGeometry(pixelFormat, turnedWidth, turnedHeight))
        return 0;
    if (!VxcRotateImage(&crop, pixelFormat, cropWidth, cropHeight, &m_uprightBuffer.planes, rotationDegrees)) {
        trackerLogError("track rotate failed.");
        return 0;
    }

    const VxcImageBuffer* source = &m_uprightBuffer;
    int sourceWidth = turnedWidth;
    int sourceHeight = turnedHeight;
    if (edge.edgeCase != 0) {
        VxcBorderedCropSize(tracks[faceId].box, m_settings.expandRatio, &sourceWidth, &sourceHeight);
        if ((sourceHeight > uprightHeight || sourceWidth > uprightWidth)
            && !m_borderBuffer.ensureCapacity(
                std::max(sourceWidth, sourceHeight), std::max(sourceWidth, sourceHeight), kTrackerFormats)) {
            trackerLogError("try re-alloc for edge pad buf failed.");
            return 0;
        }
        if (!copyIntoBorder(
                m_uprightBuffer.planes, turnedWidth, turnedHeight, pixelFormat, edge, sourceWidth, sourceHeight))
            return 0;
        source = &m_borderBuffer;
    }

    // Planar pictures scale their luminance alone; packed ones become NV12, whose first plane it is.
    const bool planar = trackerIsPlanar(pixelFormat);
    if (!m_scaledBuffer.setGeometry(VxPixelFormatNV12, inputWidth(), inputHeight())
        || !VxcScaleImage(&m_scaler, &source->planes, planar ? VxPixelFormatGRAY8 : pixelFormat, sourceWidth,
            sourceHeight, &m_scaledBuffer.planes, planar ? VxPixelFormatGRAY8 : VxPixelFormatNV12, inputWidth(),
            inputHeight(), 0, 0))
        return 0;
    m_lumaView.planes = m_scaledBuffer.planes;
    if (!runOnLuma())
        return 12;
    const float* box = m_boxes->host<float>();
    const float* score = m_scores->host<float>();
    if (!(score[1] > m_settings.scoreThreshold))
        return 0;
    const float n = static_cast<float>(sourceWidth);
    const float k = static_cast<float>(sourceHeight);
    acceptBox({ region.left + n * box[0], region.top + k * box[1], region.left + n * box[2], region.top + k * box[3] },
        previousBox, found, newBox);
    return 0;
}

int CVxFaceTracker::trackInImage(const SVxImagePlanes& image, int width, int height, std::uint64_t faceId,
    const SVxcFaceBox& previousBox, bool* found, SVxcFaceBox* newBox, int pixelFormat)
{
    *found = false;
    if (!m_buffersReady) {
        const int prepared = prepareBuffers(width, height);
        if (prepared != 0)
            return prepared;
    }
    const bool planar = trackerIsPlanar(pixelFormat);
    // A colour network has no kernel for a planar picture.
    if (!m_lumaInput && planar)
        return 5;
    const SVxcFaceBox region = updateRegion(faceId, previousBox, width, height);
    const SVxcCropEdge edge = VxcClassifyCropEdge(region, width, height);
    const int bytesPerPixel = trackerIsPlanar(pixelFormat) ? 1 : 4;

    SVxImagePlanes cropPicture;
    int cropWidth = 0;
    int cropHeight = 0;
    if (edge.edgeCase == 0) {
        const int left = static_cast<int>(std::lround(region.left));
        const int top = static_cast<int>(std::lround(region.top));
        // Rounding may not reach past the picture.
        cropWidth = std::min(static_cast<int>(std::lround(region.right - region.left)) + 1, width - left);
        cropHeight = std::min(static_cast<int>(std::lround(region.bottom - region.top)) + 1, height - top);
        cropPicture.data[0]
            = image.data[0] + static_cast<std::ptrdiff_t>(top) * image.lineSize[0] + left * bytesPerPixel;
        cropPicture.lineSize[0] = image.lineSize[0];
    } else {
        VxcBorderedCropSize(tracks[faceId].box, m_settings.expandRatio, &cropWidth, &cropHeight);
        if (cropHeight > height || cropWidth > width)
            return 0;
        const SVxcRect inside = trackerClippedRect(region, width, height);
        SVxImagePlanes part;
        part.data[0]
            = image.data[0] + static_cast<std::ptrdiff_t>(inside.top) * image.lineSize[0] + inside.left * bytesPerPixel;
        part.lineSize[0] = image.lineSize[0];
        if (!copyIntoBorder(part, inside.right - inside.left + 1, inside.bottom - inside.top + 1, pixelFormat, edge,
                cropWidth, cropHeight))
            return 0;
        cropPicture = m_borderBuffer.planes;
    }
    if (cropWidth <= 0 || cropHeight <= 0)
        return 0;

    // The square around the crop picture, taken as the rectangle (0, 0, t, u).
    const float side = static_cast<float>(std::max(cropWidth, cropHeight) + 1);
    const float squareLeft = (cropWidth + 1) * 0.5f - side * 0.5f;
    const float squareTop = (cropHeight + 1) * 0.5f - side * 0.5f;
    const int sl = static_cast<int>(std::lround(squareLeft));
    const int st = static_cast<int>(std::lround(squareTop));
    const int sr = static_cast<int>(std::lround(squareLeft + side - 1));
    const int sb = static_cast<int>(std::lround(squareTop + side - 1));
    const int sw = sr - sl + 1;
    const int sh = sb - st + 1;
    if (sh > height || sw > width)
        return 0;
    if (!m_squareBuffer.setGeometry(pixelFormat, sw, sh))
        return 0;
    const SVxcRect inside { std::max(sl, 0), std::max(st, 0), std::min(sr, cropWidth - 1),
        std::min(sb, cropHeight - 1) };
    const std::uint8_t* insideStart = cropPicture.data[0]
        + static_cast<std::ptrdiff_t>(inside.top) * cropPicture.lineSize[0] + inside.left * bytesPerPixel;
    if (!copyWithBorder(m_squareBuffer.planes.data[0], sw, sh, m_squareBuffer.planes.lineSize[0], insideStart,
            inside.right - inside.left + 1, inside.bottom - inside.top + 1, cropPicture.lineSize[0], std::max(0, -sl),
            std::max(0, -st), bytesPerPixel, 0))
        return 0;
    const int scaleFormat = planar ? VxPixelFormatGRAY8 : pixelFormat;
    if (!m_scaledBuffer.setGeometry(pixelFormat, inputWidth(), inputHeight())
        || !VxcScaleImage(&m_scaler, &m_squareBuffer.planes, scaleFormat, sw, sh, &m_scaledBuffer.planes, scaleFormat,
            inputWidth(), inputHeight(), 0, 0))
        return 0;

    if (m_lumaInput) {
        if (planar)
            m_lumaView.planes = m_scaledBuffer.planes;
        else if (!VxcScaleInto(&m_scaler, m_scaledBuffer.planes, pixelFormat, inputWidth(), inputHeight(), m_lumaView,
                     VxPixelFormatNV12, inputWidth(), inputHeight()))
            return 0;
        if (!runOnLuma())
            return 12;
    } else {
        const int filled = m_network.fillInput(
            m_scaledBuffer.planes.data[0], m_scaledBuffer.planes.lineSize[0], pixelFormat, m_norm);
        if (filled != 0)
            return filled;
        if (!m_network.run() || !m_boxes->host() || !m_scores->host())
            return 12;
    }
    const float* box = m_boxes->host<float>();
    const float* score = m_scores->host<float>();
    const float faceScore = m_lumaInput ? score[1] + score[2] : score[1];
    if (!(faceScore > m_settings.scoreThreshold))
        return 0;
    acceptBox({ region.left + sl + sw * box[0], region.top + st + sh * box[1], region.left + sr + sw * box[2],
                  region.top + sb + sh * box[3] },
        previousBox, found, newBox);
    return 0;
}

int CVxFaceTracker::runOnCrop(
    const SVxImagePlanes& picture, std::vector<float>* boxValues, std::vector<float>* scoreValues)
{
    if (!picture.data[0] || m_network.fillInput(picture.data[0], picture.lineSize[0], VxPixelFormatNV12, m_norm) != 0
        || !m_network.run() || !m_boxes->host() || !m_scores->host())
        return 12;
    const float* box = m_boxes->host<float>();
    const float* score = m_scores->host<float>();
    boxValues->assign(box, box + m_boxCount);
    scoreValues->assign(score, score + m_scoreCount);
    return 0;
}

int CVxFaceTracker::keepIds(const std::vector<std::uint64_t>& ids)
{
    const auto dropped = [&ids](std::uint64_t id) { return std::find(ids.begin(), ids.end(), id) == ids.end(); };
    for (auto crop = crops.begin(); crop != crops.end();)
        crop = dropped(crop->first) ? crops.erase(crop) : std::next(crop);
    for (auto track = tracks.begin(); track != tracks.end();)
        track = dropped(track->first) ? tracks.erase(track) : std::next(track);
    return 0;
}
