#pragma once

#include "CVxHandInference.h"
#include "VxcHandCropRegion.h"
#include "VxcImageBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

// Follows known hands between full detections: each hand's tracking network runs on a sticky crop
// around its last box, bordered with black where the crop leaves the frame. Used by one thread.
class CVxHandTracker {
public:
    // The tracking network's init (logged as "init track model failed. code ." and the code when
    // not 0); the tracker is usable only after 0.
    int init(const std::uint8_t* modelBytes, std::size_t length, const std::vector<float>& mean,
        const std::vector<float>& scale, const std::string& inputName, const std::vector<std::string>& outputNames,
        int widthHint, int heightHint, const HandNetParams& params, int threadCount);
    // Forgets the crops of every identity not in ids.
    int keepIds(const std::vector<std::int64_t>& ids);
    // The hand's new box and record from its crop of the frame: 0 with found telling whether it was
    // seen; 13 without memory for the border; 16 when the network run failed (outputs untouched).
    // When not found, or on 13, the outputs get the previous values.
    int track(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotationCode,
        std::int64_t handId, const std::int32_t previousRect[4], const SVxcHandResult& previousResult, bool* found,
        std::int32_t newRect[4], SVxcHandResult* newResult);

private:
    std::unique_ptr<SVxcHandCropState> m_cropState;
    std::unique_ptr<VxcImageBuffer> m_borderBuffer;
    std::unique_ptr<CVxHandInference> m_network;
};
