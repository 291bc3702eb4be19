/*
 * Creates host frames, fills them reproducibly and finds where two of them differ. Filling and
 * comparing walk the planes by each frame's own line size but touch only the bytes that hold
 * pixels, so padding affects neither.
 */
#pragma once

// Host frames for effect tests: allocated at a size with 64-byte line alignment, filled with
// pseudo-random bytes or compared plane by plane.

#include "CVxHostVideoFrameAllocator.h"
#include "IVxVideoFrame.h"
#include "SVxImagePlanes.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

// The allocation result is not checked here: on failure the returned pointer is empty.
inline CVxComPtr<IVxVideoFrame> VxMakeTestHostFrame(int format, int width, int height)
{
    CVxComPtr<CVxHostVideoFrameAllocator> allocator(new CVxHostVideoFrameAllocator(64));
    IVxVideoFrame* frame = nullptr;
    const SVxImagePosition position { std::uint32_t(width), std::uint32_t(height), 0, 0 };
    allocator->AllocateVideoFrame(format, position, { 1, 1 }, { 1, 1 }, 0, &frame);
    return CVxComPtr<IVxVideoFrame>(frame);
}

// The planes point into the frame's memory, so the frame must outlive their use.
inline SVxImagePlanes VxTestFramePlanes(IVxVideoFrame* frame)
{
    SVxImagePlanes planes;
    frame->GetHostPlanes(&planes);
    return planes;
}

// Bytes of one row of the plane, padding excluded.
inline int VxTestPlaneRowBytes(int format, int width, int plane)
{
    SVxImagePlanes tight;
    // Only the line sizes are wanted, so the layout is computed over a null base address.
    VxFillImagePlanes(&tight, nullptr, format, width, 1, 1);
    return tight.lineSize[plane];
}

// The same seed, format and size give the same bytes whatever the line alignment, since padding
// draws no random numbers.
inline void VxFillTestFrameRandomly(IVxVideoFrame* frame, std::uint32_t seed)
{
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    const int format = frame->GetPixelFormat();
    const SVxImagePlanes planes = VxTestFramePlanes(frame);
    std::mt19937 random(seed);
    for (int plane = 0; plane < VxPlaneCountOfPixelFormat(format); ++plane) {
        for (int row = 0; row < VxPlaneHeightOfPixelFormat(format, position.height, plane); ++row) {
            std::uint8_t* bytes = planes.data[plane] + row * planes.lineSize[plane];
            for (int i = 0; i < VxTestPlaneRowBytes(format, position.width, plane); ++i)
                bytes[i] = std::uint8_t(random());
        }
    }
}

// The first plane and row whose bytes differ, as "plane p row r", or an empty string.
inline std::string VxTestFrameDifference(IVxVideoFrame* a, IVxVideoFrame* b)
{
    // Size and format come from the first frame alone, so the second must match it.
    SVxImagePosition position {};
    a->GetImagePosition(&position);
    const int format = a->GetPixelFormat();
    const SVxImagePlanes pa = VxTestFramePlanes(a);
    const SVxImagePlanes pb = VxTestFramePlanes(b);
    for (int plane = 0; plane < VxPlaneCountOfPixelFormat(format); ++plane) {
        for (int row = 0; row < VxPlaneHeightOfPixelFormat(format, position.height, plane); ++row) {
            // Each side steps by its own line size, so frames with different padding can still
            // compare equal.
            if (std::memcmp(pa.data[plane] + row * pa.lineSize[plane], pb.data[plane] + row * pb.lineSize[plane],
                    std::size_t(VxTestPlaneRowBytes(format, position.width, plane)))
                != 0)
                return "plane " + std::to_string(plane) + " row " + std::to_string(row);
        }
    }
    return {};
}
