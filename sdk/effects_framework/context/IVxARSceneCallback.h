#pragma once

#include "VxUnknown.h"

#include <array>
#include <cstdint>
#include <vector>

struct SVxFaceDetection;

// {77DB5D2B-3F61-42C8-84FC-13B2E7BA3636}
inline constexpr IID IID_IVxARSceneCallback
    = { 0x77DB5D2B, 0x3F61, 0x42C8, { 0x84, 0xFC, 0x13, 0xB2, 0xE7, 0xBA, 0x36, 0x36 } };

// What "ar scene" tells its host about each frame, asked for on the listener the host gave
// IVxARSceneContext::SetStatusListener; a listener without it hears nothing. Points and rectangles
// are normalised over the output picture: x from -1 (left) to 1 (right), y from -1 (bottom) to 1
// (top). Called on the rendering thread, except onDetectionTime, which comes from the "Human
// Detector" thread when the detection runs there.
class IVxARSceneCallback : public IUnknown {
public:
    // Left, top, right and bottom of each face, clamped to the picture.
    virtual void onFaceRects(const std::vector<std::int32_t>& ids, const std::vector<std::array<float, 4>>& rects) = 0;
    // The faces with their 2D points and rectangle normalised but not clamped; the 3D vertices,
    // pose, angles, scores, face actions and expression as detected; the other arrays empty.
    virtual void onFaces(const std::vector<SVxFaceDetection>& faces) = 0;
    // Whether the custom avatar's 3D content has finished loading.
    virtual void onCustomAvatarReady(bool ready) = 0;
    virtual void onDetectionTime(float milliseconds) = 0;
    virtual void onRenderTime(float milliseconds) = 0;

protected:
    ~IVxARSceneCallback() = default;
};
