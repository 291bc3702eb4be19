#include "CVxHandTracker.h"

#include "VxcHandCropCut.h"
#include "VxcLog.h"

#include <algorithm>

namespace {

void logTrackerError(const char* text, const int* code = nullptr)
{
    VxcLogLine* line = nullptr;
    VxcLogLineAppend(VxcLogLineError(&line), text);
    if (code)
        VxcLogLineAppendInt(&line, *code);
    VxcReleaseLogLine(&line);
}

} // namespace

int CVxHandTracker::init(const std::uint8_t* modelBytes, std::size_t length, const std::vector<float>& mean,
    const std::vector<float>& scale, const std::string& inputName, const std::vector<std::string>& outputNames,
    int widthHint, int heightHint, const HandNetParams& params, int threadCount)
{
    m_network = std::make_unique<CVxHandInference>();
    const int code = m_network->init(
        modelBytes, length, mean, scale, inputName, outputNames, widthHint, heightHint, params, threadCount);
    if (code != 0) {
        logTrackerError("init track model failed. code .", &code);
        return code;
    }
    m_cropState = std::make_unique<SVxcHandCropState>();
    m_borderBuffer = std::make_unique<VxcImageBuffer>();
    return 0;
}

int CVxHandTracker::keepIds(const std::vector<std::int64_t>& ids)
{
    if (!m_cropState)
        return 0;
    for (auto region = m_cropState->regions.begin(); region != m_cropState->regions.end();) {
        if (std::find(ids.begin(), ids.end(), region->first) == ids.end())
            region = m_cropState->regions.erase(region);
        else
            ++region;
    }
    return 0;
}

int CVxHandTracker::track(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotationCode,
    std::int64_t handId, const std::int32_t previousRect[4], const SVxcHandResult& previousResult, bool* found,
    std::int32_t newRect[4], SVxcHandResult* newResult)
{
    auto keepPrevious = [&] {
        *found = false;
        std::copy(previousRect, previousRect + 4, newRect);
        *newResult = previousResult;
    };
    if (!m_cropState || !m_borderBuffer || !m_network) {
        logTrackerError("tracker not init.");
        keepPrevious();
        return 0;
    }
    const VxcHandCropRegion region = VxcUpdateHandCropRegion(m_cropState.get(), handId,
        { previousRect[0], previousRect[1], previousRect[2], previousRect[3] }, width, height);
    VxcCropImage picture;
    if (!VxcCutHandCrop(image, width, height, pixelFormat, region, m_borderBuffer.get(), &picture)) {
        keepPrevious();
        return 13;
    }
    if (!picture.valid) {
        keepPrevious();
        return 0;
    }
    std::vector<SVxcHandResult> hands;
    if (m_network->run(picture.planes, picture.width, picture.height, pixelFormat, rotationCode, &hands) != 0)
        return 16;
    if (hands.empty()) {
        keepPrevious();
        return 0;
    }
    // The best-scored hand, moved from the crop to the frame.
    SVxcHandResult hand = hands.front();
    hand.rect[0] += picture.offsetX;
    hand.rect[2] += picture.offsetX;
    hand.rect[1] += picture.offsetY;
    hand.rect[3] += picture.offsetY;
    for (SVxcPoint2f& point : hand.keyPoints) {
        point.x += static_cast<float>(picture.offsetX);
        point.y += static_cast<float>(picture.offsetY);
    }
    hand.handId = handId;
    *found = true;
    std::copy(hand.rect, hand.rect + 4, newRect);
    *newResult = hand;
    return 0;
}
