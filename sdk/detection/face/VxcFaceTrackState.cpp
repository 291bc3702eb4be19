#include "VxcFaceTrackState.h"

#include <algorithm>
#include <cmath>

namespace {

// One axis of a crop: its low and high edges.
struct SCropAxis {
    float low;
    float high;
};

// The previous crop's axis moved toward the face's, keeping its length, as the tracking crop does.
SCropAxis shiftedCropAxis(SCropAxis previous, SCropAxis face, float margin, SCropAxis fresh, float limit)
{
    const float length = previous.high - previous.low + 1.0f;
    const float half = margin / 2.0f;
    if (previous.low < face.low - half) {
        if (previous.high <= face.high + half) {
            const float high = std::min(face.high + half, limit - 1.0f);
            return { high - length, high };
        }
        return fresh;
    }
    const float low = std::max(0.0f, face.low - half);
    return { low, face.high + half < previous.high ? low + length : std::min(face.high + half, limit - 1.0f) };
}

float trackCropArea(const SVxcFaceBox& box)
{
    return (box.right - box.left) * (box.bottom - box.top);
}

} // namespace

SVxcFaceBox faceTrackingCrop(const SVxcFaceBox& box, const SVxcFaceBox* previous, int width, int height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float dx = (box.right - box.left) * 0.075f;
    const float dy = (box.bottom - box.top) * 0.075f;
    const SVxcFaceBox fresh { std::floor(box.left - dx), std::floor(box.top - dy), std::ceil(box.right + dx),
        std::ceil(box.bottom + dy) };
    if (!previous)
        return fresh;
    const SVxcFaceBox& p = *previous;
    if (!(p.left > 0 && p.top > 0 && p.right < w - 1 && p.bottom < h - 1))
        return fresh;
    const float shared = (std::min(p.right, box.right) - std::max(p.left, box.left))
        * (std::min(p.bottom, box.bottom) - std::max(p.top, box.top));
    if (!(shared / trackCropArea(p) >= 0.5f))
        return fresh;
    if (p.left < box.left - dx / 2 && p.top < box.top - dy / 2 && box.right + dx / 2 < p.right
        && box.bottom + dy / 2 < p.bottom)
        return p;
    if (!(p.left <= box.left && p.top <= box.top && box.right <= p.right && box.bottom <= p.bottom))
        return fresh;
    const SCropAxis x = shiftedCropAxis({ p.left, p.right }, { box.left, box.right }, dx, { fresh.left, fresh.right }, w);
    const SCropAxis y = shiftedCropAxis({ p.top, p.bottom }, { box.top, box.bottom }, dy, { fresh.top, fresh.bottom }, h);
    return { x.low, y.low, x.high, y.high };
}

SVxcFaceBox trackedBoxInCrop(const float* output, const SVxcFaceBox& crop, const SVxcFaceBox* previous)
{
    const float cw = crop.right - crop.left + 1.0f;
    const float ch = crop.bottom - crop.top + 1.0f;
    SVxcFaceBox box { (output[0] + 0.5f) * cw + crop.left, (output[1] + 0.5f) * ch + crop.top,
        (output[2] + 0.5f) * cw + crop.left, (output[3] + 0.5f) * ch + crop.top };
    if (previous) {
        const auto keep = [](float* side, float old) {
            if (std::fabs(*side - old) < 1.0f)
                *side = old;
        };
        keep(&box.left, previous->left);
        keep(&box.top, previous->top);
        keep(&box.right, previous->right);
        keep(&box.bottom, previous->bottom);
    }
    return box;
}

SVxcFaceBox updateFaceBox(float previousScore, float score, const SVxcFaceBox& previous, float angle,
    const SVxcFaceBox& landmarks)
{
    constexpr float kLimit = 0.5f;
    if (!(previousScore < kLimit || score >= 0.3f))
        return previous;
    SVxcFaceBox box = landmarks;
    if (angle < -30.0f)
        box.right = std::min(landmarks.right, previous.right);
    else if (angle > 30.0f)
        box.left = std::max(landmarks.left, previous.left);
    return box;
}
