/*
 * Spares a download its colour conversion when the GPU picture is still the one that was uploaded.
 * Copy finds the frame behind the upload, compares format, size and colour space, and then has
 * StillHolds convert that frame's planes again and compare the result with the pixels read. Only
 * an exact match lets the planes through to the host frame. Both steps share one conversion
 * context.
 */
#include "CVxUnchangedUploadPass.h"

#include "IVxVideoFrame.h"
#include "VxFrameColorProperties.h"
#include "VxPixelFormat.h"
#include "VxUploadedSourceFrame_p.h"

#include <cstring>

bool CVxUnchangedUploadPass::Copy(IVxVideoFrame* gpu, const SVxImagePlanes& read, int readFormat, int width, int height,
    IVxVideoFrame* host, SVxImagePlanes* target)
{
    const CVxComPtr<IVxVideoFrame> source = VxUploadedSourceOf(gpu);
    SVxImagePosition position {};
    SVxImagePlanes planes;
    // The null test has to come first, as the later conditions use source.
    if (!source || source->GetPixelFormat() != VxPixelFormatYUV420P || host->GetPixelFormat() != VxPixelFormatYUV420P
        || source->GetImagePosition(&position) < 0 || int(position.width) != width || int(position.height) != height
        || source->GetHostPlanes(&planes) < 0)
        return false;
    int matrix = 0;
    int fullRange = 0;
    VxGetYuvColorSpace(source.get(), &matrix, &fullRange);
    int hostMatrix = 0;
    int hostFullRange = 0;
    VxGetYuvColorSpace(host, &hostMatrix, &hostFullRange);
    // StillHolds converts and compares a whole picture, so it runs last, after the cheap
    // comparisons.
    if (matrix != hostMatrix || fullRange != hostFullRange
        || !StillHolds(planes, read, readFormat, width, height, matrix, fullRange))
        return false;
    return VxcConvertImage(
        &m_convert, &planes, VxPixelFormatYUV420P, width, height, target, VxPixelFormatYUV420P, matrix, fullRange);
}

void CVxUnchangedUploadPass::Release()
{
    m_expected.release();
    VxcReleaseConvertContext(&m_convert);
}

bool CVxUnchangedUploadPass::StillHolds(const SVxImagePlanes& source, const SVxImagePlanes& read, int readFormat,
    int width, int height, int matrix, int fullRange)
{
    if (!m_expected.reserve(VxImageBufferSize(readFormat, width, height, 64)))
        return false;
    SVxImagePlanes expected;
    VxFillImagePlanes(&expected, m_expected.data(), readFormat, width, height, 64);
    if (!VxcConvertImage(
            &m_convert, &source, VxPixelFormatYUV420P, width, height, &expected, readFormat, matrix, fullRange))
        return false;
    // Only pixel bytes count, not line padding: a width of 100 compares 400 bytes per row. Alpha
    // is included, so a change to it alone also ends the match.
    const std::size_t rowBytes = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* held = read.data[0] + std::ptrdiff_t(read.lineSize[0]) * y;
        const std::uint8_t* made = expected.data[0] + std::ptrdiff_t(expected.lineSize[0]) * y;
        if (std::memcmp(held, made, rowBytes) != 0)
            return false;
    }
    return true;
}
