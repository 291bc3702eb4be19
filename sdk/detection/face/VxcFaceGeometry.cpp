#include "VxcFaceGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFaceMinimumSide = 16.0f;

bool isQuarterTurn(int rotation)
{
    return rotation == 90 || rotation == 270;
}

float faceBoxArea(const SVxcFaceBox& box)
{
    return (box.right - box.left) * (box.bottom - box.top);
}

// One axis of the aspect fix and of the minimum side: low and high bound the box along it, limit
// is the input's side; the box grows away from the nearer edge.
void widenFaceAxis(float* low, float* high, float limit, float amount)
{
    if (*low > limit - *high) {
        *low = std::max(0.0f, *low - amount);
    } else {
        *high += amount;
        if (*high >= limit)
            *high = limit - 1.0f;
    }
}

void growFaceAxisToMinimum(float* low, float* high, float limit)
{
    if (*high - *low >= kFaceMinimumSide)
        return;
    const float growth = kFaceMinimumSide - (*high - *low + 1.0f);
    if (*low > limit - *high)
        *low -= growth;
    else
        *high += growth;
}

} // namespace

SVxcFaceBox clampDetectorBox(SVxcFaceBox box, float w, float h)
{
    if (box.right >= w)
        box.right = w - 1.0f;
    if (box.bottom >= h)
        box.bottom = h - 1.0f;
    box.left = std::max(0.0f, box.left);
    box.top = std::max(0.0f, box.top);
    const float boxWidth = box.right - box.left + 1.0f;
    const float boxHeight = box.bottom - box.top + 1.0f;
    if (boxWidth / boxHeight < 0.25f)
        widenFaceAxis(&box.left, &box.right, w, boxHeight * 0.25f);
    else if (boxWidth / boxHeight > 4.0f)
        widenFaceAxis(&box.top, &box.bottom, h, boxWidth * 0.25f);
    growFaceAxisToMinimum(&box.left, &box.right, w);
    growFaceAxisToMinimum(&box.top, &box.bottom, h);
    return box;
}

SVxcPoint2f rotatePointBack(SVxcPoint2f point, int rotation, int width, int height)
{
    const float w = static_cast<float>(width - 1);
    const float h = static_cast<float>(height - 1);
    switch (rotation) {
    case 90:
        return { point.y, h - point.x };
    case 180:
        return { w - point.x, h - point.y };
    case 270:
        return { w - point.y, point.x };
    default:
        return point;
    }
}

SVxcPoint2f rotatePointUpright(SVxcPoint2f point, int rotation, int width, int height)
{
    const float w = static_cast<float>(width - 1);
    const float h = static_cast<float>(height - 1);
    switch (rotation) {
    case 90:
        return { h - point.y, point.x };
    case 180:
        return { w - point.x, h - point.y };
    case 270:
        return { point.y, w - point.x };
    default:
        return point;
    }
}

SVxcFaceBox rotateBoxBack(const SVxcFaceBox& box, int rotation, int width, int height)
{
    const SVxcPoint2f a = rotatePointBack({ box.left, box.top }, rotation, width, height);
    const SVxcPoint2f b = rotatePointBack({ box.right, box.bottom }, rotation, width, height);
    return { std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y) };
}

SVxcRect rotateRectBack(const SVxcRect& rect, int rotation, int width, int height)
{
    switch (rotation) {
    case 90:
        return { rect.top, height - 1 - rect.right, rect.bottom, height - 1 - rect.left };
    case 180:
        return { width - 1 - rect.right, height - 1 - rect.bottom, width - 1 - rect.left, height - 1 - rect.top };
    case 270:
        return { width - 1 - rect.bottom, rect.left, width - 1 - rect.top, rect.right };
    default:
        return rect;
    }
}

SVxcRect rotateRectUpright(const SVxcRect& rect, int rotation, int width, int height)
{
    switch (rotation) {
    case 90:
        return { height - 1 - rect.bottom, rect.left, height - 1 - rect.top, rect.right };
    case 180:
        return { width - 1 - rect.right, height - 1 - rect.bottom, width - 1 - rect.left, height - 1 - rect.top };
    case 270:
        return { rect.top, width - 1 - rect.right, rect.bottom, width - 1 - rect.left };
    default:
        return rect;
    }
}

SVxcRect roundBox(const SVxcFaceBox& box)
{
    return { static_cast<int>(std::round(box.left)), static_cast<int>(std::round(box.top)),
        static_cast<int>(std::round(box.right)), static_cast<int>(std::round(box.bottom)) };
}

SVxcRect truncateBox(const SVxcFaceBox& box)
{
    return { static_cast<int>(box.left), static_cast<int>(box.top), static_cast<int>(box.right),
        static_cast<int>(box.bottom) };
}

SVxcRect faceBoxOfDetection(SVxcFaceBox detection, float detectorWidth, float detectorHeight, float sx, float sy,
    int rotation, int width, int height, SVxcFaceBox* uprightOut)
{
    const SVxcFaceBox clamped = clampDetectorBox(detection, detectorWidth, detectorHeight);
    *uprightOut = { clamped.left * sx, clamped.top * sy, clamped.right * sx, clamped.bottom * sy };
    return roundBox(rotateBoxBack(*uprightOut, rotation, width, height));
}

SVxcFaceBox growBox(const SVxcFaceBox& box, float fraction, int w, int h)
{
    const float dx = std::trunc(std::trunc(box.right - box.left + 1.0f) * fraction);
    const float dy = std::trunc(std::trunc(box.bottom - box.top + 1.0f) * fraction);
    return { box.left < dx ? 0.0f : box.left - dx, box.top < dy ? 0.0f : box.top - dy,
        std::min(static_cast<float>(w - 1), box.right + dx), std::min(static_cast<float>(h - 1), box.bottom + dy) };
}

bool isCropBoxValid(SVxcRect* box, int width, int height)
{
    if (box->right == width)
        box->right = width - 1;
    if (box->bottom == height)
        box->bottom = height - 1;
    return box->left >= 0 && box->top >= 0 && box->right <= width - 1 && box->bottom <= height - 1
        && box->right - box->left >= 20 && box->bottom - box->top >= 20;
}

SVxcSquareCrop squareCrop(const SVxcFaceBox& box, float grow, const SVxcFaceBox* previous, int width, int height)
{
    const int w0 = static_cast<int>(box.right + 0.5f) - static_cast<int>(box.left);
    const int h0 = static_cast<int>(box.bottom + 0.5f) - static_cast<int>(box.top);
    const bool outside = box.left < 0.0f || box.top < 0.0f || box.right > static_cast<float>(width - 1)
        || box.bottom > static_cast<float>(height - 1);
    const float g = outside ? grow * 1.2f : grow;
    SVxcRect crop;
    const float dxInside = static_cast<float>(w0) * g / 2.0f;
    const float dyInside = static_cast<float>(h0) * g / 2.0f;
    if (previous && previous->left + dxInside <= box.left && previous->top + dyInside <= box.top
        && box.right <= previous->right - dxInside && box.bottom <= previous->bottom - dyInside) {
        crop = truncateBox(*previous);
    } else {
        const int dx = static_cast<int>(static_cast<float>(w0) * g);
        const int dy = static_cast<int>(static_cast<float>(h0) * g);
        crop = { static_cast<int>(box.left) - dx, static_cast<int>(box.top) - dy, static_cast<int>(box.right) + dx,
            static_cast<int>(box.bottom) + dy };
    }
    SVxcRect clamped { std::max(0, crop.left), std::max(0, crop.top), std::min(width - 1, crop.right),
        std::min(height - 1, crop.bottom) };
    const int d = (crop.right - crop.left) - (crop.bottom - crop.top);
    if (d < 0) {
        if (crop.left < 0) {
            crop.left += d;
        } else if (crop.right > width - 1) {
            crop.right -= d;
        } else {
            crop.left += d;
            clamped.left = std::max(0, crop.left);
        }
    } else {
        if (crop.top < 0) {
            crop.top -= d;
        } else if (crop.bottom > height - 1) {
            crop.bottom += d;
        } else {
            crop.top -= d;
            clamped.top = std::max(0, crop.top);
        }
    }
    return { crop, clamped };
}

SVxcFaceBox alignedCrop(SVxcFaceBox box, float grow, int width, int height, const SVxcAlignedCropHistory& history)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    if (const SVxcFaceBox* p = history.previousCrop) {
        if (0.0f <= p->left && p->left <= box.left && 0.0f <= p->top && p->top <= box.top && box.right < p->right
            && p->right < w && box.bottom < p->bottom && p->bottom < h && faceBoxArea(box) / faceBoxArea(*p) > 0.5f)
            return *p;
        if (const SVxcFaceBox* q = history.previousBox) {
            if (faceBoxArea(box) / (faceBoxArea(*q) + 1.0f) > 1.35f) {
                box = { 0.9f * q->left + 0.1f * box.left, 0.9f * q->top + 0.1f * box.top,
                    0.9f * q->right + 0.1f * box.right, 0.9f * q->bottom + 0.1f * box.bottom };
            }
        }
    }
    const float dx = (box.right - box.left) * grow;
    const float dy = (box.bottom - box.top) * grow;
    SVxcFaceBox result { std::floor(std::max(0.0f, box.left - dx)), std::floor(std::max(0.0f, box.top - dy)),
        std::ceil(std::min(w - 1.0f, box.right + dx)), std::ceil(std::min(h - 1.0f, box.bottom + dy)) };
    const SVxcFaceBox* t = history.previousTight;
    if (history.previousCrop && t) {
        if (box.left < t->left && box.top < t->top && t->right < box.right && t->bottom < box.bottom)
            result = *t;
        if (history.angle > 30.0f)
            result.left = std::floor(box.left);
        else if (history.angle < -30.0f)
            result.right = std::ceil(box.right);
    }
    return result;
}

void setPoseAngles(const std::array<float, 3>& networkAngles, bool hasAngles, int rotation, SVxcFaceResult* face)
{
    if (!hasAngles) {
        face->poseAngles[0] = face->poseAngles[1] = face->poseAngles[2] = 0.0f;
        face->hasAngles = 0;
        return;
    }
    float roll = networkAngles[0] - static_cast<float>(rotation);
    if (roll < -180.0f)
        roll += 360.0f;
    else if (roll > 180.0f)
        roll -= 360.0f;
    face->poseAngles[0] = networkAngles[2];
    face->poseAngles[1] = networkAngles[1] * 1.2f;
    face->poseAngles[2] = roll;
    face->hasAngles = 1;
}

std::vector<SVxcRect> faceTiles(int width, int height, int rotation, int detectorWidth, int detectorHeight)
{
    std::vector<SVxcRect> tiles;
    const int longSide = std::max(width, height);
    const int shortSide = std::min(width, height);
    if (static_cast<double>(longSide) / static_cast<double>(shortSide) < 2.5)
        return tiles;
    const bool landscape = width >= height;
    // The detector side along the frame's short side once the frame is upright.
    const bool shortIsDetectorHeight = landscape != isQuarterTurn(rotation);
    const double dShort = shortIsDetectorHeight ? detectorHeight : detectorWidth;
    const double dLong = shortIsDetectorHeight ? detectorWidth : detectorHeight;
    const int side = std::min(longSide, static_cast<int>((shortSide / dShort + 0.5) * dLong));
    const int overlap = static_cast<int>(side * 0.33333);
    std::vector<int> starts;
    for (int start = 0; start < longSide; start += side - overlap) {
        if (start + side >= longSide) {
            starts.push_back(std::max(0, longSide - side - 1));
            break;
        }
        starts.push_back(start);
    }
    for (const int start : starts) {
        const int end = std::min(longSide - 1, start + side - 1);
        tiles.push_back(landscape ? SVxcRect { start, 0, end, height - 1 } : SVxcRect { 0, start, width - 1, end });
    }
    return tiles;
}
