#pragma once

// Images for the pixel kernel tests: every line ends in padding that holds a guard pattern, so
// that a kernel writing past a row (or into a plane it must not touch) is seen, and the pixels
// compare without the padding.

#include "SVxImagePlanes.h"
#include "VxcImagePlane.h"
#include "VxcRowKernels_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

constexpr std::uint8_t kGuardByte = 0xA5;

class CTestImage {
public:
    // Padding bytes after every row of every plane.
    CTestImage(int format, int width, int height, int padding = 7)
        : m_format(format)
        , m_width(width)
        , m_height(height)
    {
        std::size_t offsets[4] = {};
        std::size_t total = 0;
        for (int p = 0; p < planeCount(); ++p) {
            const int lineSize = rowBytes(p) + padding;
            planes.lineSize[p] = lineSize;
            offsets[p] = total;
            total += std::size_t(lineSize) * std::size_t(rows(p));
        }
        m_bytes.assign(total + 1, kGuardByte);
        for (int p = 0; p < planeCount(); ++p)
            planes.data[p] = m_bytes.data() + offsets[p];
    }
    CTestImage(const CTestImage&) = delete;
    CTestImage& operator=(const CTestImage&) = delete;

    int format() const { return m_format; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int planeCount() const { return VxPlaneCountOfPixelFormat(m_format); }
    int rowBytes(int plane) const
    {
        int bytes = 0;
        VxcGetLineInfoForImagePlane(m_format, m_width, plane, &bytes, nullptr, 1);
        return bytes;
    }
    int rows(int plane) const { return VxPlaneHeightOfPixelFormat(m_format, m_height, plane); }
    std::uint8_t* row(int plane, int r) const
    {
        return planes.data[plane] + std::ptrdiff_t(r) * planes.lineSize[plane];
    }

    void fillRandom(std::uint32_t seed)
    {
        std::mt19937 generator(seed);
        forEachPixelByte([&](std::uint8_t& byte) { byte = std::uint8_t(generator()); });
    }
    void fill(std::uint8_t value)
    {
        forEachPixelByte([&](std::uint8_t& byte) { byte = value; });
    }

    // The pixel bytes, plane after plane, without padding.
    std::vector<std::uint8_t> pixels() const
    {
        std::vector<std::uint8_t> out;
        for (int p = 0; p < planeCount(); ++p) {
            for (int r = 0; r < rows(p); ++r)
                out.insert(out.end(), row(p, r), row(p, r) + rowBytes(p));
        }
        return out;
    }
    // Whether every byte outside the pixels (the padding after each row, and one byte after the
    // last plane) still holds the guard.
    bool guardsIntact() const
    {
        for (int p = 0; p < planeCount(); ++p) {
            for (int r = 0; r < rows(p); ++r) {
                const std::uint8_t* const start = row(p, r) + rowBytes(p);
                const std::uint8_t* const end = row(p, r) + planes.lineSize[p];
                if (std::find_if(start, end, [](std::uint8_t b) { return b != kGuardByte; }) != end)
                    return false;
            }
        }
        return m_bytes.back() == kGuardByte;
    }

    SVxImagePlanes planes;

private:
    template <typename Visit> void forEachPixelByte(Visit visit)
    {
        for (int p = 0; p < planeCount(); ++p) {
            for (int r = 0; r < rows(p); ++r) {
                for (int i = 0; i < rowBytes(p); ++i)
                    visit(row(p, r)[i]);
            }
        }
    }

    int m_format;
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_bytes;
};

// Runs a test body once for every form of the kernels that this processor runs, then goes back
// to the best form.
template <typename Body> void forEachKernelForm(Body body)
{
    for (EVxcKernelForm form : { EVxcKernelForm::Scalar, EVxcKernelForm::Sse41, EVxcKernelForm::Avx2 }) {
        if (!VxcUseKernelForm(form))
            continue;
        body(form);
    }
    VxcUseKernelForm(VxcBestKernelForm());
}

inline const char* kernelFormName(EVxcKernelForm form)
{
    switch (form) {
    case EVxcKernelForm::Sse41:
        return "SSE4.1";
    case EVxcKernelForm::Avx2:
        return "AVX2";
    case EVxcKernelForm::Scalar:
        break;
    }
    return "scalar";
}

// Sizes with odd and even sides, a side of one, and widths around the vector blocks (8, 16, 32
// pixels) with and without a tail.
constexpr struct SSize {
    int width;
    int height;
} kTestSizes[] = { { 1, 1 }, { 2, 2 }, { 3, 5 }, { 7, 1 }, { 1, 6 }, { 16, 4 }, { 17, 3 }, { 31, 2 }, { 32, 5 },
    { 33, 7 }, { 64, 2 }, { 70, 9 }, { 129, 4 } };
