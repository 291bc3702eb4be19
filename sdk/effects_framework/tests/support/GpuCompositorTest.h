/*
 * Runs a GPU compositor over frames built from CPU colour lists and reads the result back as
 * colours, so a test can compute the expected composite itself. MakeFrame rounds a picture to what
 * its texture format can hold before Upload sends it, which keeps the CPU copy equal to the stored
 * one. Composite renders the frames with an object from Settings, and Read returns rows from the
 * top. The allocator, manager and compositor are built on one another in SetUp and must be
 * released in reverse.
 */
#pragma once

#include "CVxGpuVideoFrameAllocator.h"
#include "CVxTextureManager.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "OglDrawTest.h"
#include "SVxImagePosition.h"
#include "VxHalfFloat.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using Rgba = std::array<float, 4>;

// One input picture: where it lies and its premultiplied texels, rows from the top.
struct SCompositorPicture {
    SVxImagePosition position = {};
    SVxRational pixelAspectRatio = { 1, 1 };
    SVxRational proxyScale = { 1, 1 };
    // Row-major, one entry per pixel of position, so the count has to be width * height. MakeFrame
    // overwrites the values with their quantized form.
    std::vector<Rgba> texels;
};

// A premultiplied colour from a straight one.
inline Rgba Premultiplied(float r, float g, float b, float a)
{
    // Straight (1, 0.5, 0) at alpha 0.5 becomes (0.5, 0.25, 0, 0.5).
    return { r * a, g * a, b * a, a };
}

// The nearest value IEEE half precision holds (normal range; tiny values become 0).
inline std::uint16_t FloatToHalf(float value)
{
    const float magnitude = std::fabs(value);
    // The smallest normal half is 2^-14, about 6.1e-5. The cut lies just above it, so the biased
    // exponent below is at least 1 and no subnormal is ever built.
    if (magnitude < 6.2e-5f)
        return 0;
    int exponent = 0;
    const float mantissa = std::frexp(magnitude, &exponent);
    // frexp gives a mantissa in [0.5, 1), so the half's 1.x form has an exponent one lower:
    // exponent - 1 + 15. For 1.0 it returns 0.5 and 1, which gives biased 15, fraction 0 and the
    // bits 0x3C00.
    int biased = exponent + 14;
    int fraction = int(std::lround((2.0f * mantissa - 1.0f) * 1024.0f));
    // Rounding can carry out of the ten fraction bits, as for 0.99999. The value is then the next
    // power of two: fraction 0, exponent one up. Magnitudes must stay below 65520, since the
    // exponent is not limited here.
    if (fraction == 1024) {
        fraction = 0;
        ++biased;
    }
    return std::uint16_t((value < 0 ? 0x8000 : 0) | (biased << 10) | fraction);
}

// A colour as a target of the format stores it: clamped 8-bit steps or half precision.
inline Rgba Quantized(const Rgba& color, bool halfFloat)
{
    Rgba stored;
    for (std::size_t c = 0; c < 4; ++c) {
        // An 8-bit 0.5 is 127.5 steps, rounds to 128 and comes back as about 0.50196. Half floats
        // keep values outside 0..1.
        stored[c] = halfFloat ? VxHalfToFloat(FloatToHalf(color[c]))
                              : std::round(std::clamp(color[c], 0.0f, 1.0f) * 255.0f) / 255.0f;
    }
    return stored;
}

// "gpu_compositor" of a resource manager with a GPU frame allocator on llvmpipe, with frames made
// from pictures and read back as colours.
class GpuCompositorTest : public OglDrawTest {
protected:
    void SetUp() override
    {
        // The base class comes first because the allocator and the manager need its GL context.
        OglDrawTest::SetUp();
        IVxVideoFrameAllocator* madeAllocator = nullptr;
        ASSERT_EQ(VxCreateGpuVideoFrameAllocator(nullptr, 1u << 26, VxTextureManagerThreadBound, &madeAllocator),
            VxResultSuccess);
        allocator.reset(madeAllocator);
        manager = MakeManager(allocator.get());
        IVxVideoEffect* made = nullptr;
        ASSERT_EQ(manager->GetGpuCompositor(&made), VxResultSuccess);
        compositor.reset(made);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the compositor goes before its manager is cleaned up, and the
        // manager before the allocator it was given shuts down. The null checks matter when an
        // ASSERT stopped SetUp halfway.
        compositor.reset();
        if (manager)
            manager->Cleanup();
        manager.reset();
        if (allocator)
            allocator->Shutdown();
        allocator.reset();
        OglDrawTest::TearDown();
    }

    // Uses EXPECT because gtest's ASSERT macros need a function returning void. On failure the
    // returned pointer is empty and the test is already marked failed.
    static CVxComPtr<IVxVideoEffectResourceManager> MakeManager(IVxVideoFrameAllocator* gpuAllocator)
    {
        IVxVideoEffectResourceManager* made = nullptr;
        EXPECT_EQ(CreateVideoEffectResourceManager(nullptr, gpuAllocator, nullptr, true, &made), VxResultSuccess);
        return CVxComPtr<IVxVideoEffectResourceManager>(made);
    }

    // A frame of the picture's geometry holding its texels; the picture keeps what the frame stores.
    CVxComPtr<IVxVideoFrame> MakeFrame(SCompositorPicture& picture, bool halfFloat)
    {
        IVxVideoFrame* made = nullptr;
        EXPECT_EQ(allocator->AllocateVideoFrame(halfFloat ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8,
                      picture.position, picture.pixelAspectRatio, picture.proxyScale, 0, &made),
            VxResultSuccess);
        CVxComPtr<IVxVideoFrame> frame(made);
        if (!frame)
            return frame;
        // Rounding in the caller's picture lets expected colours be computed from the very values
        // the GPU samples, so storage error does not add to the tolerance.
        for (Rgba& texel : picture.texels)
            texel = Quantized(texel, halfFloat);
        Upload(frame.get(), picture.texels, halfFloat);
        return frame;
    }

    // An output frame of the geometry, filled with a colour that no composite should show.
    CVxComPtr<IVxVideoFrame> MakeOutput(const SCompositorPicture& geometry, bool halfFloat)
    {
        // Works on a copy, because MakeFrame writes into the picture it is given and the caller's
        // geometry is const.
        SCompositorPicture stale = geometry;
        stale.texels.assign(
            std::size_t(geometry.position.width * geometry.position.height), { 0.2f, 0.9f, 0.4f, 0.9f });
        return MakeFrame(stale, halfFloat);
    }

    // Sends the texels in the order given, without turning rows. The list must cover the frame's
    // whole position, as the upload reads width * height texels from it.
    void Upload(IVxVideoFrame* frame, const std::vector<Rgba>& texels, bool halfFloat)
    {
        SVxImagePosition position {};
        frame->GetImagePosition(&position);
        if (halfFloat) {
            std::vector<std::uint16_t> halves;
            for (const Rgba& texel : texels) {
                for (const float value : texel)
                    halves.push_back(FloatToHalf(value));
            }
            // A row is width * 8 bytes: four channels of two bytes each. The 8-bit path below uses
            // width * 4.
            ASSERT_TRUE(context->UploadTextureImage(frame->GetTexture(), halves.data(), int(position.width * 8), 0, 0,
                position.width, position.height, 0, 0));
            return;
        }
        std::vector<std::uint8_t> bytes;
        for (const Rgba& texel : texels) {
            for (const float value : texel)
                bytes.push_back(std::uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)));
        }
        ASSERT_TRUE(context->UploadTextureImage(
            frame->GetTexture(), bytes.data(), int(position.width * 4), 0, 0, position.width, position.height, 0, 0));
    }

    // The frame's colours, rows from the top.
    std::vector<Rgba> Read(IVxVideoFrame* frame)
    {
        SVxImagePosition position {};
        frame->GetImagePosition(&position);
        const std::size_t width = position.width;
        const std::size_t height = position.height;
        CQelTexture* texture = frame->GetTexture();
        std::vector<Rgba> stored(width * height);
        if (texture->GetFormat() == QelFormatRGBA16F) {
            std::vector<std::uint16_t> halves(stored.size() * 4);
            EXPECT_TRUE(context->DownloadTextureImage(
                texture, halves.data(), int(width * 8), 0, 0, position.width, position.height, 0, 0));
            // Value i belongs to channel i % 4 of texel i / 4, so value 6 is the blue of texel 1.
            for (std::size_t i = 0; i < halves.size(); ++i)
                stored[i / 4][i % 4] = VxHalfToFloat(halves[i]);
        } else {
            const std::vector<Pixel> pixels = Download(texture);
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                for (std::size_t c = 0; c < 4; ++c)
                    stored[i][c] = float(pixels[i][c]) / 255.0f;
            }
        }
        // A flipped texture stores its bottom row first, so its rows are put in reverse; within a
        // row the order stays.
        if (!texture->IsFlipped())
            return stored;
        std::vector<Rgba> rows;
        // The test compares before it decrements, so the unsigned counter runs from height - 1
        // down to 0 without wrapping.
        for (std::size_t row = height; row-- > 0;)
            rows.insert(rows.end(), stored.begin() + std::ptrdiff_t(row * width),
                stored.begin() + std::ptrdiff_t((row + 1) * width));
        return rows;
    }

    // Settings with the modes and opacities of the inputs and the RGB gain.
    CVxComPtr<IVxEffectSettings> Settings(
        const std::vector<std::uint32_t>& modes, const std::vector<float>& opacities, float gain = 1.0f)
    {
        IVxEffectSettings* made = nullptr;
        EXPECT_EQ(compositor->CreateEffectSettings(&made), VxResultSuccess);
        CVxComPtr<IVxEffectSettings> settings(made);
        settings->SetIntArrayParam(-100, modes.data(), std::uint32_t(modes.size()));
        settings->SetFloatArrayParam(-200, opacities.data(), std::uint32_t(opacities.size()));
        settings->SetSdrToHdrRgbGain(gain);
        return settings;
    }

    // Hands back the result instead of asserting, so a test can also expect a refusal. The frames
    // are borrowed and must stay alive during the call.
    VxResult Composite(const std::vector<IVxVideoFrame*>& inputs, IVxVideoFrame* output, IVxEffectSettings* settings)
    {
        return compositor->Render(inputs.data(), std::uint32_t(inputs.size()), output, settings, nullptr, 0);
    }

    // Declared in creation order, so plain member destruction also releases the compositor first
    // and the allocator last.
    CVxComPtr<IVxVideoFrameAllocator> allocator;
    CVxComPtr<IVxVideoEffectResourceManager> manager;
    CVxComPtr<IVxVideoEffect> compositor;
};
