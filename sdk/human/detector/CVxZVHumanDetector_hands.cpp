#include "CVxZVHumanDetector.h"

#include "CVxMessageLogger.h"

namespace {

// The gesture index of each core gesture code; -1 for none.
constexpr int kZVGestureIndexes[] = { 9, 3, 2, 8, 1, 4, -1 };

} // namespace

bool CVxZVHumanDetector::detectHands(
    SVxHumanDetectionData& result, IVxVideoFrame* frame, const SVxHumanDetectionRequest& request)
{
    if (!m_handContext)
        return false;
    const SVxDetectionFrame view = VxReadDetectionFrame(frame);
    std::vector<SVxcHandResult> hands;
    const int code = m_core.handDetect(
        &m_handContext, &view.planes, view.width, view.height, view.pixelFormat, view.orientationCode, &hands);
    if (code != 0)
        CVxMessageLogger().error() << "Failed to detect hands, Error: " << code;
    for (const SVxcHandResult& core : hands) {
        SVxHandDetection hand;
        if (request.handBits & 0x1) {
            hand.id = std::int32_t(core.handId);
            hand.score = core.score;
            hand.rect = { float(core.rect[0]), float(core.rect[1]), float(core.rect[2]), float(core.rect[3]) };
            for (const SVxcPoint2f& p : core.keyPoints)
                hand.keypoints.insert(hand.keypoints.end(), { p.x, p.y });
        }
        if ((request.gestureBits & 0x1ffff) && core.classId >= 0 && core.classId < int(std::size(kZVGestureIndexes))
            && kZVGestureIndexes[core.classId] >= 0)
            hand.gestures[std::size_t(kZVGestureIndexes[core.classId])] = 1.0f;
        result.hands.push_back(std::move(hand));
    }
    return true;
}
