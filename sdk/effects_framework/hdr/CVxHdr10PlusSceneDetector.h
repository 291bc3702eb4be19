#pragma once

#include "CVxByteArray.h"

#include <cstdint>

// Tells scene changes apart by comparing the luma histograms of the four quadrants of successive
// frames of one output. Owned and used by one output's writer thread.
class CVxHdr10PlusSceneDetector {
public:
    explicit CVxHdr10PlusSceneDetector(float threshold)
        : m_threshold(threshold)
    {
    }

    // True for the first frame and whenever a quadrant correlates with the previous frame's by less
    // than 1 - threshold. Samples are 16-bit; shift moves 10-bit values down from the top bits.
    bool isNewScene(const std::uint8_t* luma, int width, int height, int lumaStride, bool shift);

private:
    float m_threshold;
    // Four quadrants of 1024 counts, top-left, top-right, bottom-left, bottom-right.
    CVxByteArray m_previousHistograms;
};

// Pearson's coefficient of two count arrays; 1.0 when either has no variance.
double VxHistogramCorrelation(const std::uint32_t* a, const std::uint32_t* b, int count);
