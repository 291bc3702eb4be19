#pragma once

// A worker's GPU equipment on llvmpipe, set up on the test's thread, for tests that render source
// frames and graphs: frames uploaded from pictures given as functions of their pixels, and read
// back as bytes with rows from the top.

#include "CVxVideoEffectCache.h"
#include "CVxVideoEffectContext.h"
#include "LoggerTest.h"
#include "SQelOglContextInitParams.h"
#include "VxPixelFormat.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using SourcePixel = std::array<int, 4>;

inline constexpr SourcePixel kSourceRed = { 255, 0, 0, 255 };
inline constexpr SourcePixel kSourceBlue = { 0, 0, 255, 255 };
inline constexpr SourcePixel kSourceGreen = { 0, 255, 0, 255 };
inline constexpr SourcePixel kSourceClear = { 0, 0, 0, 0 };

// A picture as a function of its pixel, rows from the top.
using SourcePicture = std::function<SourcePixel(int x, int y)>;

inline SourcePicture SourceSolid(SourcePixel colour)
{
    return [colour](int, int) { return colour; };
}

// Red on the left half, blue on the right.
inline SourcePicture SourceHalves(int width)
{
    return [width](int x, int) { return x < width / 2 ? kSourceRed : kSourceBlue; };
}

class GpuWorkerTest : public LoggerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A GPU frame of the picture, or of undefined content without one.
    CVxComPtr<IVxVideoFrame> GpuFrame(int width, int height, const SourcePicture& picture,
        int pixelFormat = VxPixelFormatTextureRGBA8, int rotation = 0);
    // The frame's pixels as bytes, rows from the top.
    std::vector<SourcePixel> Pixels(IVxVideoFrame* frame);
    // Every pixel within tolerance of the reference, but those on the frame's border and on the
    // edges of the reference's regions, where the drawing's smoothed borders blend.
    void ExpectPicture(IVxVideoFrame* frame, const SourcePicture& reference, int tolerance = 1);

    static SVxImagePosition PositionOf(IVxVideoFrame* frame);
    static bool Logged(const std::string& message);

    SQelOglContextInitParams params;
    CVxVideoEffectContext gpu;
    std::unique_ptr<CVxVideoEffectCache> effects;
};
