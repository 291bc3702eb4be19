#pragma once

#include "CVxQelTextureVideoFrameWrapper.h"
#include "OglEffectTest.h"
#include "QelTextureFormat.h"
#include "VxHalfFloat.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

using ColorF = std::array<float, 4>;

// The geometry of a test frame.
struct SGpuTestGeometry {
    SVxImagePosition position { 8, 6, 0, 0 };
    SVxRational pixelAspectRatio { 1, 1 };
    SVxRational proxyScale { 1, 1 };
    int displayRotation = 0;
};

// GPU frames over textures on llvmpipe for effects that draw one frame into another, with a smooth
// test picture whose linear sampling a CPU reference can reproduce, and the read-back of a frame's
// pixels as floats with rows from the top whichever way its texture stores them.
class GpuEffectFrameTest : public OglEffectTest {
protected:
    // The test picture at texel (x, y) of a width x height image: colour changes along both axes,
    // so that turns and mirrors show, and is opaque.
    static ColorF PictureTexel(int x, int y, int width, int height)
    {
        return PictureAt((float(x) + 0.5f) / float(width), (float(y) + 0.5f) / float(height), width, height);
    }
    // What linear sampling of the picture gives at texture coordinates (u, v), v from the top: the
    // colour is linear between texel centres and clamps beyond the outer ones.
    static ColorF PictureAt(float u, float v, int width, int height)
    {
        const float cu = std::clamp(u, 0.5f / float(width), 1 - 0.5f / float(width));
        const float cv = std::clamp(v, 0.5f / float(height), 1 - 0.5f / float(height));
        return { 0.15f + 0.7f * cu, 0.15f + 0.7f * cv, 0.5f - 0.3f * cu, 1.0f };
    }

    // A frame of the picture in a texture uploaded top-down (not flipped).
    CVxComPtr<IVxVideoFrame> PictureFrame(const SGpuTestGeometry& geometry)
    {
        const int width = int(geometry.position.width);
        const int height = int(geometry.position.height);
        std::vector<std::uint8_t> bytes;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Pixel texel = ToPixel(PictureTexel(x, y, width, height));
                bytes.insert(bytes.end(), texel.begin(), texel.end());
            }
        }
        return UploadedFrame(geometry, bytes);
    }
    // One-texel black and white squares, which any sampling of a shrunk picture without averaging
    // shows.
    CVxComPtr<IVxVideoFrame> CheckerFrame(int size)
    {
        std::vector<std::uint8_t> bytes;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::uint8_t value = (x + y) % 2 ? 255 : 0;
                bytes.insert(bytes.end(), { value, value, value, 255 });
            }
        }
        return UploadedFrame({ { unsigned(size), unsigned(size), 0, 0 }, { 1, 1 }, { 1, 1 }, 0 }, bytes);
    }
    // A frame over an RGBA8 texture uploaded from bytes, rows from the top.
    CVxComPtr<IVxVideoFrame> UploadedFrame(const SGpuTestGeometry& geometry, const std::vector<std::uint8_t>& rgba)
    {
        const int width = int(geometry.position.width);
        const int height = int(geometry.position.height);
        auto texture = MakeTarget({ width, height });
        EXPECT_TRUE(context->UploadTextureImage(
            texture.get(), rgba.data(), width * 4, 0, 0, unsigned(width), unsigned(height), 0, 0));
        return Wrap(texture.get(), VxPixelFormatTextureRGBA8, geometry);
    }
    // An output frame of the pixel format (13 or 14).
    CVxComPtr<IVxVideoFrame> TargetFrame(const SGpuTestGeometry& geometry, int pixelFormat = VxPixelFormatTextureRGBA8)
    {
        const int format = pixelFormat == VxPixelFormatTextureRGBA16F ? QelFormatRGBA16F : QelFormatRGBA8;
        CVxRefPtr<CQelTexture> texture(context->CreateTexture(
            format, { int(geometry.position.width), int(geometry.position.height) }, 1, QelTextureRenderTarget));
        return Wrap(texture.get(), pixelFormat, geometry);
    }
    static CVxComPtr<IVxVideoFrame> Wrap(CQelTexture* texture, int pixelFormat, const SGpuTestGeometry& geometry)
    {
        return CVxComPtr<IVxVideoFrame>(new CVxQelTextureVideoFrameWrapper(texture, pixelFormat, geometry.position,
            geometry.pixelAspectRatio, geometry.proxyScale, geometry.displayRotation));
    }

    // The frame's pixels, rows from the top, in 0..1 (half-float frames as stored).
    std::vector<ColorF> ReadPixels(IVxVideoFrame* frame)
    {
        CQelTexture* texture = frame->GetTexture();
        const SQelSize size = texture->GetSize();
        const std::size_t count = std::size_t(size.width * size.height);
        std::vector<ColorF> colours(count);
        if (texture->GetFormat() == QelFormatRGBA16F) {
            std::vector<std::uint16_t> halves(count * 4);
            EXPECT_TRUE(context->DownloadTextureImage(
                texture, halves.data(), size.width * 8, 0, 0, unsigned(size.width), unsigned(size.height), 0, 0));
            for (std::size_t i = 0; i < halves.size(); ++i)
                colours[i / 4][i % 4] = VxHalfToFloat(halves[i]);
        } else {
            const std::vector<Pixel> pixels = Download(texture);
            for (std::size_t i = 0; i < count; ++i) {
                for (std::size_t c = 0; c < 4; ++c)
                    colours[i][c] = float(pixels[i][c]) / 255.0f;
            }
        }
        if (texture->IsFlipped() != 1)
            return colours;
        std::vector<ColorF> topDown;
        for (int y = size.height - 1; y >= 0; --y)
            topDown.insert(topDown.end(), colours.begin() + y * size.width, colours.begin() + (y + 1) * size.width);
        return topDown;
    }
};
