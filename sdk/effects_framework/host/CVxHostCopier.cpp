/*
 * Copies or converts a host frame on the CPU in horizontal slices. PrepareRender must run first
 * with the slice count of the frame, because it sizes the list of scratch contexts that the slices
 * then only index. Each RenderEffectInThread call works out its own rows, moves both frames'
 * planes to the first of them and converts that band. No lock is needed on the list, since slices
 * do not resize it and each uses its own entry.
 */
#include "CVxHostCopier_p.h"

#include "CVxMessageLogger.h"
#include "IVxVideoFrame.h"
#include "SVxImagePlanes.h"
#include "VxFrameColorProperties.h"
#include "VxPixelFormat.h"
#include "VxPixelFormatTraits.h"
#include "VxVideoEffectHelpers.h"

void CVxHostCopier::GetSupportedInputPixelFormats(std::uint32_t, std::vector<std::int32_t>* out)
{
    *out = { VxPixelFormatYUV420P, VxPixelFormatYUYV422, VxPixelFormatYUV422P, VxPixelFormatUYVY422, VxPixelFormatNV12,
        VxPixelFormatNV21, VxPixelFormatGRAY8, VxPixelFormatRGB24, VxPixelFormatBGR24, VxPixelFormatARGB,
        VxPixelFormatRGBA, VxPixelFormatBGRA, VxPixelFormatYUV420P10LE, VxPixelFormatYUV422P10LE, VxPixelFormatP010LE,
        VxPixelFormatYUVA420P };
}

VxResult CVxHostCopier::PrepareRender(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings*, IVxEffectContext*, std::int32_t, std::uint32_t sliceCount)
{
    IVxVideoFrame* input = inputs[0];
    if (VxIsYuvPixelFormat(input->GetPixelFormat()) && VxIsYuvPixelFormat(output->GetPixelFormat())) {
        int inputMatrix = 0;
        int inputRange = 0;
        int outputMatrix = 0;
        int outputRange = 0;
        VxGetYuvColorSpace(input, &inputMatrix, &inputRange);
        VxGetYuvColorSpace(output, &outputMatrix, &outputRange);
        // The conversion goes on in the input's colour space.
        if (inputMatrix != outputMatrix || inputRange != outputRange)
            CVxMessageLogger().warning("Copy between two YUV video frame with different colorspace!");
    }
    // Slices past the new count give up their cached scratch before resize drops their entries:
    // going from 8 slices to 4 releases entries 4 to 7. The first four keep theirs for this frame.
    for (std::size_t slice = sliceCount; slice < m_scratch.size(); ++slice)
        VxcReleaseConvertContext(m_scratch[slice].get());
    m_scratch.resize(sliceCount);
    for (std::unique_ptr<VxcConvertContext>& scratch : m_scratch) {
        if (!scratch)
            scratch = std::make_unique<VxcConvertContext>();
    }
    return VxResultSuccess;
}

VxResult CVxHostCopier::RenderEffectInThread(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings*, IVxEffectContext*, std::int32_t, std::uint32_t sliceIndex, std::uint32_t sliceCount)
{
    IVxVideoFrame* input = inputs[0];
    SVxImagePosition position {};
    // An index past the list means PrepareRender was not run for this slice count.
    if (output->GetImagePosition(&position) < 0 || position.width <= 0 || position.height <= 0
        || sliceIndex >= m_scratch.size())
        return VxResultFailure;
    std::uint32_t first = 0;
    std::uint32_t end = 0;
    HostSliceRows(std::uint32_t(position.height), sliceIndex, sliceCount, &first, &end);
    // A slice without rows has nothing to convert and still counts as done, so it does not fail
    // the frame.
    if (first >= end)
        return VxResultSuccess;

    const int inputFormat = input->GetPixelFormat();
    const int outputFormat = output->GetPixelFormat();
    int matrix = 0;
    int fullRange = 0;
    // One matrix and range serve the whole conversion. The input's are used if it is YUV, even
    // when the output is YUV too; the output's matter only for a non-YUV input. With neither YUV,
    // both stay 0.
    if (VxIsYuvPixelFormat(inputFormat))
        VxGetYuvColorSpace(input, &matrix, &fullRange);
    else if (VxIsYuvPixelFormat(outputFormat))
        VxGetYuvColorSpace(output, &matrix, &fullRange);

    SVxImagePlanes inputPlanes;
    SVxImagePlanes outputPlanes;
    if (input->GetHostPlanes(&inputPlanes) < 0 || output->GetHostPlanes(&outputPlanes) < 0)
        return VxResultFailure;
    SVxImagePlanes source;
    SVxImagePlanes target;
    // Both frames start at the same row and the output's width is used for both, so the copy is
    // row for row without scaling.
    VxOffsetImagePlanes(&inputPlanes, inputFormat, int(first), &source);
    VxOffsetImagePlanes(&outputPlanes, outputFormat, int(first), &target);
    const bool converted = VxcConvertImage(m_scratch[sliceIndex].get(), &source, inputFormat, position.width,
        int(end - first), &target, outputFormat, matrix, fullRange);
    return converted ? VxResultSuccess : VxResultFailure;
}

void CVxHostCopier::ReleaseRenderer()
{
    m_scratch.clear();
}

// Empties the scratch contexts but keeps the list and its entries, unlike ReleaseRenderer, which
// drops the entries themselves.
void CVxHostCopier::ReleaseCachedResources()
{
    for (std::unique_ptr<VxcConvertContext>& scratch : m_scratch)
        VxcReleaseConvertContext(scratch.get());
}
