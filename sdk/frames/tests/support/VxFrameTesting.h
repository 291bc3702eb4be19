#pragma once

#include "CVxHostVideoFrameAllocator.h"

#include <gtest/gtest.h>

// A host allocator with that line alignment; the test fails when none can be made.
inline CVxComPtr<IVxVideoFrameAllocator> makeHostAllocator(int lineAlignment)
{
    IVxVideoFrameAllocator* allocator = nullptr;
    EXPECT_EQ(VxCreateHostVideoFrameAllocator(nullptr, lineAlignment, &allocator), VxResultSuccess);
    return CVxComPtr<IVxVideoFrameAllocator>(allocator);
}

// A whole-image frame of the allocator with a 1:1 pixel aspect ratio and proxy scale, or null
// with the result in *result.
inline CVxComPtr<IVxVideoFrame> allocateFrame(
    IVxVideoFrameAllocator* allocator, int format, unsigned width, unsigned height, VxResult* result = nullptr)
{
    IVxVideoFrame* frame = nullptr;
    const VxResult code = allocator->AllocateVideoFrame(format, { width, height, 0, 0 }, { 1, 1 }, { 1, 1 }, 0, &frame);
    if (result)
        *result = code;
    return CVxComPtr<IVxVideoFrame>(frame);
}
