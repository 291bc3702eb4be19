/*
 * Turns a video frame into the plain view that the detection core takes, and cuts smaller views
 * out of such a view. Cutting copies no pixels: it shifts the plane pointers and keeps the frame's
 * line sizes, so a region view is valid only as long as the frame's planes are. The left and top
 * returned with it lead from the view's coordinates back to the frame's.
 */
#include "VxDetectionFrame.h"

#include "IVxVideoFrame.h"
#include "VxPixelFormat.h"
#include "VxVideoFrameProperties.h"

#include <algorithm>

namespace {

// Only the exact quarter turns have a code; other angles, such as 45, -90 or 360, count as 0.
int detectionOrientationCode(int degrees)
{
    switch (degrees) {
    case 90:
        return 1;
    case 180:
        return 2;
    case 270:
        return 3;
    default:
        return 0;
    }
}

// Bytes per pixel of the packed formats that a region view can cut; 0 for others.
int detectionPackedPixelBytes(int format)
{
    switch (format) {
    case VxPixelFormatGRAY8:
        return 1;
    case VxPixelFormatRGB24:
    case VxPixelFormatBGR24:
        return 3;
    case VxPixelFormatARGB:
    case VxPixelFormatRGBA:
    case VxPixelFormatBGRA:
        return 4;
    default:
        return 0;
    }
}

// Null for a plane the frame does not have in host memory.
std::uint8_t* detectionPlaneAt(const SVxDetectionFrame& frame, int plane, int row, int byteColumn)
{
    std::uint8_t* data = frame.planes.data[plane];
    return data ? data + std::ptrdiff_t(row) * frame.planes.lineSize[plane] + byteColumn : nullptr;
}

} // namespace

SVxDetectionFrame VxReadDetectionFrame(IVxVideoFrame* frame)
{
    SVxDetectionFrame view;
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    frame->GetHostPlanes(&view.planes);
    view.width = int(position.width);
    view.height = int(position.height);
    view.pixelFormat = frame->GetPixelFormat();
    view.orientationCode = detectionOrientationCode(frame->GetProperty("phys-orient").toInt());
    view.mirror = frame->GetProperty(VxPropertyFlipHorizontally).toBool();
    return view;
}

std::optional<SVxDetectionRegionView> VxDetectionRegionView(
    const SVxDetectionFrame& frame, const std::array<int, 4>& region)
{
    // Rounding the start down can widen the region, and rounding the size down can cut its last
    // column: 5 to 11 gives left 4 and width 6, so columns 4 to 9.
    const int left = std::clamp(region[0], 0, frame.width) & ~1;
    const int top = std::clamp(region[1], 0, frame.height) & ~1;
    const int right = std::clamp(region[2], 0, frame.width);
    const int bottom = std::clamp(region[3], 0, frame.height);
    const int width = (right - left) & ~1;
    const int height = (bottom - top) & ~1;
    // A reversed region ends here with a negative size, and one that is a single column wide
    // rounds to 0.
    if (width <= 0 || height <= 0 || !frame.planes.data[0])
        return std::nullopt;
    SVxDetectionFrame view = frame;
    view.width = width;
    view.height = height;
    view.planes = {};
    switch (frame.pixelFormat) {
    case VxPixelFormatNV12:
    case VxPixelFormatNV21:
        view.planes.data[0] = detectionPlaneAt(frame, 0, top, left);
        // Interleaved chroma halves the rows only: each pair of columns shares two bytes, so
        // column 6 starts at byte 6.
        view.planes.data[1] = detectionPlaneAt(frame, 1, top / 2, left);
        break;
    case VxPixelFormatYUV420P:
        view.planes.data[0] = detectionPlaneAt(frame, 0, top, left);
        view.planes.data[1] = detectionPlaneAt(frame, 1, top / 2, left / 2);
        view.planes.data[2] = detectionPlaneAt(frame, 2, top / 2, left / 2);
        break;
    default:
        if (!detectionPackedPixelBytes(frame.pixelFormat))
            return std::nullopt;
        view.planes.data[0] = detectionPlaneAt(frame, 0, top, left * detectionPackedPixelBytes(frame.pixelFormat));
        break;
    }
    // Rows of the cut are still a whole frame row apart, hence the frame's line sizes.
    for (int plane = 0; plane < 4; ++plane)
        view.planes.lineSize[plane] = view.planes.data[plane] ? frame.planes.lineSize[plane] : 0;
    return SVxDetectionRegionView { view, left, top };
}
