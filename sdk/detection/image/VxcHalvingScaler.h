#pragma once

#include "SVxImagePlanes.h"
#include "VxcImageBuffer.h"
#include "VxcScaleImage.h"

// Scales a picture to a target size and turns it by a rotation in degrees, halving it first while
// it is more than twice the target, so that the bilinear scaler never skips source pixels. Buffers
// grow on demand and are kept. Owned by one context.
class VxcHalvingScaler {
public:
    // The target-size picture in outputFormat, or null when a step fails.
    const SVxImagePlanes* scale(const SVxImagePlanes& source, int width, int height, int format, int rotation,
        int targetWidth, int targetHeight, int outputFormat);

    // How many halvings the last scale made; for tests.
    int lastHalvings() const { return m_lastHalvings; }

private:
    VxcImageBuffer m_halvingA;
    VxcImageBuffer m_halvingB;
    VxcImageBuffer m_output;
    VxcScaleContext m_scaler;
    int m_lastHalvings = 0;
};
