#include "CVxZVHumanDetector.h"

#include "CVxMessageLogger.h"
#include "VxPixelFormat.h"

#include <cstring>

namespace {

// Kinds 0 and 2 come from the person model, kind 1 from the sky model.
int zvSegmentationContextIndex(int kind)
{
    return kind == 1 ? 1 : 0;
}

} // namespace

CVxComPtr<IVxVideoFrame> CVxZVHumanDetector::copyMask(const SVxcSegmentResult& mask)
{
    if (!m_maskAllocator || !mask.planes.data[0] || mask.width <= 0 || mask.height <= 0
        || mask.pixelFormat != VxPixelFormatGRAY8 || mask.planes.lineSize[0] < mask.width)
        return {};
    IVxVideoFrame* frame = nullptr;
    if (m_maskAllocator->AllocateVideoFrame(VxPixelFormatGRAY8, { unsigned(mask.width), unsigned(mask.height), 0, 0 },
            { 1, 1 }, { 1, 1 }, 0, &frame)
        != VxResultSuccess)
        return {};
    CVxComPtr<IVxVideoFrame> copy(frame);
    SVxImagePlanes planes;
    copy->GetHostPlanes(&planes);
    for (int row = 0; row < mask.height; ++row)
        std::memcpy(planes.data[0] + std::ptrdiff_t(row) * planes.lineSize[0],
            mask.planes.data[0] + std::ptrdiff_t(row) * mask.planes.lineSize[0], std::size_t(mask.width));
    return copy;
}

bool CVxZVHumanDetector::detectSegmentation(
    SVxHumanDetectionData& result, IVxVideoFrame* frame, const SVxHumanDetectionRequest& request)
{
    const SVxDetectionFrame view = VxReadDetectionFrame(frame);
    const int displayRotation = frame->GetDisplayRotation() & 3;
    for (int kind = 0; kind < 3; ++kind) {
        if (!(request.segmentationBits & (1u << kind)))
            continue;
        const int index = zvSegmentationContextIndex(kind);
        SegmentContext*& context = m_segmentationContexts[std::size_t(index)];
        if (!context) {
            CVxMessageLogger().warning() << "Failed to detect " << index << " segment, function is not enabled.";
            continue;
        }
        m_core.segmentSetParam(&context, request.segmentationParam);
        SVxcSegmentResult mask;
        int code = m_core.segmentRun(&context, &view.planes, view.width, view.height, view.pixelFormat,
            view.orientationCode, &mask, false, false, false, kind == 2);
        if (code != 0) {
            CVxMessageLogger().error() << "Failed to detect  " << index << " segment, Error: " << code;
            return false;
        }
        // Back to the frame's display orientation, mirrored as the frame is.
        const int turn = view.mirror ? view.orientationCode : 4 - view.orientationCode;
        const int rotation = ((displayRotation * 90 + turn * 90) % 360) / 90;
        if (rotation != 0 || view.mirror) {
            SVxcSegmentResult turned;
            code = m_core.segmentRotate(&context, &mask, &turned, rotation, view.mirror, false);
            if (code != 0) {
                CVxMessageLogger().error() << "Failed to rotate or mirror  " << index << " segment, Error: " << code;
                return false;
            }
            mask = turned;
        }
        result.masks[std::size_t(kind)].store(copyMask(mask).get());
    }
    return true;
}
