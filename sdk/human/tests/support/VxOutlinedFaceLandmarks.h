#pragma once

#include "CVxHumanMaskLandmarks.h"

#include <cmath>

// A face of landmark set 0 in the middle of a width x height frame: its outline (landmarks 0 to 32)
// round the lower half of a circle of that radius, the brows (55, 58) and the nose bridge (87)
// above the middle; the other landmarks and vertices at the middle.
inline CVxRefPtr<CVxHumanMaskLandmarks> outlinedFaceLandmarks(int width, int height, float radius)
{
    CVxRefPtr<CVxHumanMaskLandmarks> landmarks(new CVxHumanMaskLandmarks);
    landmarks->detection() = { width, height, 0, 0 };
    SVxHumanMaskPerson face;
    const float middleX = float(width) / 2;
    const float middleY = float(height) / 2;
    for (int k = 0; k < 106; ++k) {
        float x = middleX, y = middleY;
        if (k <= 32) {
            const float angle = 3.14159265f * float(k) / 32;
            x = middleX - radius * std::cos(angle);
            y = middleY + radius * std::sin(angle);
        } else if (k == 55 || k == 58) {
            y = middleY - 0.3f * radius;
        } else if (k == 87) {
            y = middleY + 0.1f * radius;
        }
        face.landmarks2D.insert(face.landmarks2D.end(), { x, y });
        face.landmarks3D.insert(face.landmarks3D.end(), { 0, 0, -500 });
    }
    face.groups = { CVxVector4D { 1, 0, 0, 0 }, CVxVector4D { 0, 1, 0, 0 }, CVxVector4D { 0, 0, 1, 0 },
        CVxVector4D { 0, 0, 0, 1 } };
    landmarks->groups()[0].people.push_back(face);
    return landmarks;
}
