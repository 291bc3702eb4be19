#pragma once

#include "SVxImagePlanes.h"
#include "SVxcSegmentResult.h"
#include "SegmentModel.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The object behind a segmentation handle: one network, or a bundle of three (upright, upright
// alternative, wide). Empty (not ready) until a load succeeds; never reloaded. Driven by one
// thread at a time.
class SegmentContext {
public:
    // Codes as VxcSegmentCreate's. A failed load keeps the sub-models appended so far.
    int load(const std::uint8_t* data, std::size_t size, int threadCount);
    bool ready() const { return m_ready; }
    bool isBundle() const { return m_bundle; }
    const std::vector<std::unique_ptr<SegmentModel>>& models() const { return m_models; }
    // The sub-model for the frame: a bundle's wide network when the rotated frame is wider than
    // high, else its upright one (the alternative with altPortrait).
    int run(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotationCode,
        SVxcSegmentResult* result, bool maskAtFrameSize, bool complement, bool frameOrientation, bool altPortrait);
    // Always in the first sub-model's workspace; 13 when it has none.
    int rotate(const SVxcSegmentResult& source, SVxcSegmentResult* destination, int rotationCode, bool mirrorHorizontal,
        bool flipVertical);
    void setReuseInterval(int interval);

    // Which sub-model a frame of that size and rotation runs; for tests.
    std::size_t chooseModel(int width, int height, int rotationCode, bool altPortrait) const;

private:
    int appendModel(const std::uint8_t* data, std::size_t size, int threadCount);

    std::vector<std::uint8_t> m_modelBytes;
    bool m_bundle = false;
    bool m_ready = false;
    std::vector<std::unique_ptr<SegmentModel>> m_models;
};
