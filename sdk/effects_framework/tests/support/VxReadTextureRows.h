#pragma once

#include "CQelContext.h"
#include "CQelTexture.h"
#include "QelTextureFormat.h"
#include "VxHalfFloat.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

// The texture's channels in 0..1, rows from the top whichever way it stores them: RGBA8 bytes over
// 255, RGBA16F values as stored.
inline std::vector<std::array<float, 4>> VxReadTextureRows(CQelContext& context, CQelTexture* texture)
{
    const SQelSize size = texture->GetSize();
    const std::size_t width = std::size_t(size.width);
    const std::size_t height = std::size_t(size.height);
    const bool half = texture->GetFormat() == QelFormatRGBA16F;
    std::vector<std::uint16_t> halves(half ? width * height * 4 : 0);
    std::vector<std::uint8_t> bytes(half ? 0 : width * height * 4);
    void* destination = half ? static_cast<void*>(halves.data()) : static_cast<void*>(bytes.data());
    EXPECT_TRUE(context.DownloadTextureImage(texture, destination, size.width * (half ? 8 : 4), 0, 0,
        std::uint32_t(size.width), std::uint32_t(size.height), 0, 0));
    const bool bottomUp = texture->IsFlipped() == 1;
    std::vector<std::array<float, 4>> rows(width * height);
    // Through plain pointers: unoptimised test builds spend more in the element accessors than in the
    // render.
    const std::uint16_t* storedHalf = halves.data();
    const std::uint8_t* storedByte = bytes.data();
    for (std::size_t row = 0; row < height; ++row) {
        std::array<float, 4>* pixel = rows.data() + (bottomUp ? height - 1 - row : row) * width;
        for (std::size_t x = 0; x < width; ++x, ++pixel) {
            float* channels = pixel->data();
            for (std::size_t c = 0; c < 4; ++c)
                channels[c] = half ? VxHalfToFloat(*storedHalf++) : float(*storedByte++) / 255.0f;
        }
    }
    return rows;
}
