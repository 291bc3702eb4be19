/*
 * Finds a frame's mean colour by drawing it into ever smaller frames, then reads the last pixel
 * back. VxReadMeanColour takes an allocator from the manager, leaves the GPU work to VxHalvingMean
 * and converts its result to RGBA in host memory. A failed step ends the work with null or false,
 * and the output array is then left as it was.
 */
#include "VxHalvingMean_p.h"

#include "CVxSharedDrawPrograms.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"
#include "SVxImagePlanes.h"
#include "VxDownloadVideoFrame.h"
#include "VxGpuPass_p.h"
#include "VxPixelFormat.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>

CVxComPtr<IVxVideoFrame> VxHalvingMean(IVxVideoFrame* frame, IVxVideoEffectResourceManager* manager,
    IVxVideoFrameAllocator* allocator, CQelSampler* linearSampler)
{
    CVxSharedDrawPrograms* programs = manager ? manager->GetDrawingPrograms() : nullptr;
    SVxImagePosition position {};
    SVxRational pixelAspectRatio {};
    SVxRational proxyScale {};
    if (!programs || !allocator || frame->GetImagePosition(&position) < 0
        || frame->GetPixelAspectRatio(&pixelAspectRatio) < 0 || frame->GetProxyScale(&proxyScale) < 0)
        return {};
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(frame));
    const int format = variant ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8;
    SVxDrawProgramEntry* copy = programs->GetCopyProgram(variant ? 2 : 0);
    // Holds a reference of its own, so that replacing level in the loop gives up this one and not
    // the caller's.
    CVxComPtr<IVxVideoFrame> level = VxComRetain(frame);
    while (position.width > 1 || position.height > 1) {
        // Odd sides round down and a side of 1 stays: 5 x 3 goes to 2 x 1, then to 1 x 1.
        position.width = std::max(position.width / 2, 1u);
        position.height = std::max(position.height / 2, 1u);
        IVxVideoFrame* made = nullptr;
        if (allocator->AllocateVideoFrame(format, position, pixelAspectRatio, proxyScale, 0, &made) < 0 || !made)
            return {};
        // Owned from here on, so the early return below releases the new frame.
        CVxComPtr<IVxVideoFrame> next(made);
        CQelTexture* source = level->GetTexture();
        const SVxGpuDraw draw { copy ? copy->pipeline.get() : nullptr, VxStandardQuad(programs, variant, source),
            { SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, source, linearSampler) } };
        if (!draw.pipeline || !draw.vertices
            || !VxRecordGpuPass(next->GetTexture(), position.width, position.height, { draw }, false))
            return {};
        level = next;
    }
    return level;
}

bool VxReadMeanColour(IVxVideoFrame* frame, IVxVideoEffectResourceManager* manager, CQelSampler* linearSampler,
    std::array<std::uint8_t, 4>* rgba)
{
    IVxVideoFrameAllocator* madeAllocator = nullptr;
    if (!manager || manager->GetGpuFrameAllocator(&madeAllocator) < 0 || !madeAllocator)
        return false;
    const CVxComPtr<IVxVideoFrameAllocator> allocator(madeAllocator);
    const CVxComPtr<IVxVideoFrame> mean = VxHalvingMean(frame, manager, allocator.get(), linearSampler);
    IVxVideoFrame* madeHost = nullptr;
    // Half-float means are brought to 8 bits by this conversion as well.
    if (!mean || ConvertVideoFrameFormat(mean.get(), manager, VxPixelFormatRGBA, &madeHost) < 0 || !madeHost)
        return false;
    const CVxComPtr<IVxVideoFrame> host(madeHost);
    SVxImagePlanes planes;
    if (host->GetHostPlanes(&planes) < 0 || !planes.data[0])
        return false;
    // The frame is 1 x 1, so its pixel is the first four bytes and the row stride does not matter.
    std::copy(planes.data[0], planes.data[0] + 4, rgba->begin());
    return true;
}
