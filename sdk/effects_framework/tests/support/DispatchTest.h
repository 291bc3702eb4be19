/*
 * Gives tests a complete path from a computed picture to a frame and back. SetUp creates both
 * allocators and then the manager that uses them, and TearDown undoes this in the opposite order.
 * A test describes its picture as a function of x and y, writes it with HostPicture, and reads
 * results with the pixel readers. Those return rows from the top, in the same order as Picture, so
 * ExpectNearPictures can compare them index by index.
 */
#pragma once

// A video effect resource manager with host and GPU frame allocators on llvmpipe, for the frame
// transfer helpers and the render dispatch, with helpers that fill and read RGBA pictures.

#include "CVxGpuVideoFrameAllocator.h"
#include "CVxHostVideoFrameAllocator.h"
#include "IVxVideoEffectResourceManager.h"
#include "OglDrawTest.h"
#include "VxHalfFloat.h"
#include "VxPixelFormat.h"
#include "VxQelTextureOrientation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

class DispatchTest : public OglDrawTest {
protected:
    // A failed ASSERT_EQ leaves this method at once, so the pointers after it stay null.
    // GoogleTest still calls TearDown then, which is why that checks them.
    void SetUp() override
    {
        OglDrawTest::SetUp();
        IVxVideoFrameAllocator* made = nullptr;
        ASSERT_EQ(VxCreateHostVideoFrameAllocator(nullptr, 64, &made), VxResultSuccess);
        hostAllocator.reset(made);
        ASSERT_EQ(
            VxCreateGpuVideoFrameAllocator(nullptr, 1u << 26, VxTextureManagerThreadBound, &made), VxResultSuccess);
        gpuAllocator.reset(made);
        IVxVideoEffectResourceManager* madeManager = nullptr;
        ASSERT_EQ(
            CreateVideoEffectResourceManager(hostAllocator.get(), gpuAllocator.get(), nullptr, true, &madeManager),
            VxResultSuccess);
        manager.reset(madeManager);
    }
    void TearDown() override
    {
        // The manager is cleaned up and released while its allocators still work; the GPU
        // allocator is shut down next, and the base fixture comes last, as it came first in SetUp.
        if (manager)
            manager->Cleanup();
        manager.reset();
        if (gpuAllocator)
            gpuAllocator->Shutdown();
        gpuAllocator.reset();
        OglDrawTest::TearDown();
    }

    // Pixel (x, y) of a picture, y from the top.
    using PixelAt = std::function<Pixel(int x, int y)>;

    // Red follows x and green follows y, so a mirrored or flipped picture shows. Pixel (3, 2) is
    // 110, 120, 102. Only blue is wrapped to a byte: red fits up to x = 7 and green up to y = 5.
    static Pixel Gradient(int x, int y) { return { 20 + x * 30, 200 - y * 40, (x * y * 17) % 256, 255 }; }

    CVxComPtr<IVxVideoFrame> Allocate(IVxVideoFrameAllocator* allocator, int format, SVxImagePosition position,
        SVxRational aspect = { 1, 1 }, SVxRational proxy = { 1, 1 }, int rotation = 0)
    {
        // A failed allocation is recorded but does not stop the test, and the returned pointer may
        // then be null.
        IVxVideoFrame* frame = nullptr;
        EXPECT_EQ(allocator->AllocateVideoFrame(format, position, aspect, proxy, rotation, &frame), VxResultSuccess);
        return CVxComPtr<IVxVideoFrame>(frame);
    }
    // A host frame of RGBA (or BGRA) holding the picture.
    CVxComPtr<IVxVideoFrame> HostPicture(
        SVxImagePosition position, const PixelAt& pixel, int format = VxPixelFormatRGBA, SVxRational aspect = { 1, 1 })
    {
        auto frame = Allocate(hostAllocator.get(), format, position, aspect);
        const int width = int(position.width);
        const int height = int(position.height);
        SVxImagePlanes planes;
        EXPECT_EQ(frame->GetHostPlanes(&planes), VxResultSuccess);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                Pixel p = pixel(x, y);
                // Pictures are described in RGBA order, so red and blue trade places for a BGRA
                // frame. HostPixels does not swap them back; it returns bytes in storage order.
                if (format == VxPixelFormatBGRA)
                    std::swap(p[0], p[2]);
                // Rows are stepped by lineSize because a row in memory may be longer than width *
                // 4 bytes.
                std::uint8_t* at = planes.data[0] + y * planes.lineSize[0] + x * 4;
                for (int c = 0; c < 4; ++c)
                    at[c] = std::uint8_t(p[std::size_t(c)]);
            }
        }
        return frame;
    }
    // The picture of a 4-byte host frame, top row first.
    static std::vector<Pixel> HostPixels(IVxVideoFrame* frame)
    {
        SVxImagePosition position {};
        frame->GetImagePosition(&position);
        SVxImagePlanes planes;
        frame->GetHostPlanes(&planes);
        std::vector<Pixel> pixels;
        for (unsigned y = 0; y < position.height; ++y) {
            for (unsigned x = 0; x < position.width; ++x) {
                // y is unsigned here, so it is cast to a signed type before being multiplied by
                // the line size.
                const std::uint8_t* at = planes.data[0] + std::ptrdiff_t(y) * planes.lineSize[0] + x * 4;
                pixels.push_back({ at[0], at[1], at[2], at[3] });
            }
        }
        return pixels;
    }
    // The picture of an RGBA8 GPU frame, top row first, whichever way its texture stores rows.
    std::vector<Pixel> GpuPixels(IVxVideoFrame* frame)
    {
        SVxImagePosition position {};
        frame->GetImagePosition(&position);
        CQelTexture* texture = frame->GetTexture();
        const int width = int(position.width);
        const int height = int(position.height);
        // The download buffer is packed tightly at width * 4 bytes per row, which the index
        // computation below relies on.
        std::vector<std::uint8_t> bytes(std::size_t(width * height * 4));
        EXPECT_TRUE(context->DownloadTextureImage(
            texture, bytes.data(), width * 4, 0, 0, position.width, position.height, 0, 0));
        std::vector<Pixel> pixels;
        for (int y = 0; y < height; ++y) {
            // A texture marked upside down already has its top row first. Otherwise the rows are
            // reversed: with height 4, y = 0 reads row 3.
            const int row = QelTextureIsUpsideDown(texture) ? y : height - 1 - y;
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* at = bytes.data() + (row * width + x) * 4;
                pixels.push_back({ at[0], at[1], at[2], at[3] });
            }
        }
        return pixels;
    }
    // The picture of an RGBA16F GPU frame stored top-down, top row first.
    std::vector<std::array<float, 4>> GpuHalfFloatPixels(IVxVideoFrame* frame)
    {
        SVxImagePosition position {};
        frame->GetImagePosition(&position);
        std::vector<std::uint16_t> halves(std::size_t(position.width * position.height * 4));
        // Unlike GpuPixels, nothing is flipped here, so a texture stored the other way is reported
        // as a failure instead of being silently returned bottom row first.
        EXPECT_TRUE(QelTextureIsUpsideDown(frame->GetTexture()));
        // A row takes 8 bytes per pixel: four channels of two bytes each.
        EXPECT_TRUE(context->DownloadTextureImage(
            frame->GetTexture(), halves.data(), int(position.width) * 8, 0, 0, position.width, position.height, 0, 0));
        std::vector<std::array<float, 4>> pixels(halves.size() / 4);
        // Four consecutive halves form one pixel, so i = 6 lands in pixel 1, channel 2.
        for (std::size_t i = 0; i < halves.size(); ++i)
            pixels[i / 4][i % 4] = VxHalfToFloat(halves[i]);
        return pixels;
    }
    // Pixel (x, y) ends up at index y * width + x, as in the readers above.
    static std::vector<Pixel> Picture(int width, int height, const PixelAt& pixel)
    {
        std::vector<Pixel> pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                pixels.push_back(pixel(x, y));
        }
        return pixels;
    }
    static void ExpectNearPictures(const std::vector<Pixel>& actual, const std::vector<Pixel>& expected, int tolerance)
    {
        // A size mismatch has to end the comparison, because the loop indexes expected by the size
        // of actual. It leaves only this function, not the calling test.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            for (std::size_t c = 0; c < 4; ++c)
                EXPECT_NEAR(actual[i][c], expected[i][c], tolerance) << "pixel " << i << " channel " << c;
        }
    }

    // TearDown resets these explicitly because members are destroyed only after the base TearDown
    // has already run.
    CVxComPtr<IVxVideoFrameAllocator> hostAllocator;
    CVxComPtr<IVxVideoFrameAllocator> gpuAllocator;
    CVxComPtr<IVxVideoEffectResourceManager> manager;
};
