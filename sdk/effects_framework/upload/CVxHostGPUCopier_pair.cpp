/*
 * Uploads a colour frame and a separate alpha frame and merges them into one GPU frame. UploadPair
 * lets the uploader fill two intermediate textures, each wrapped as a frame shaped like the
 * output, and DrawPair then samples both in one four-vertex strip drawn into the output. The
 * textures belong to the copier and are reused from call to call, and they can be larger than the
 * picture, so the draw works with the part that is filled.
 */
#include "CVxHostGPUCopier_p.h"

#include "CQelContext.h"
#include "CQelShaderResourceBindings.h"
#include "CVxGpuVideoFrameAllocator.h"
#include "CVxQelTextureVideoFrameWrapper.h"
#include "CVxSharedDrawPrograms.h"
#include "IVxVideoEffectResourceManager.h"
#include "SQelResourceBinding.h"
#include "VxPixelFormat.h"
#include "VxUploadStripDraw_p.h"

namespace {

// The upload holders keep exact sizes on drivers that need them.
constexpr std::int32_t kWorkaroundExactUploadSize = 0;
// Four vertices of a position, a colour and an alpha coordinate.
constexpr std::size_t kPairVertexFloats = 6;

// The target as a GPU frame of the output's shape, for the uploader to draw into.
CVxComPtr<CVxQelTextureVideoFrameWrapper> wrapTarget(CQelTexture* texture, IVxVideoFrame* output)
{
    // Copying the output's position makes the uploader work with the picture's size, not with that
    // of a larger texture behind it.
    SVxImagePosition position {};
    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    output->GetImagePosition(&position);
    output->GetPixelAspectRatio(&aspect);
    output->GetProxyScale(&proxy);
    return CVxComPtr<CVxQelTextureVideoFrameWrapper>(new CVxQelTextureVideoFrameWrapper(
        texture, output->GetPixelFormat(), position, aspect, proxy, output->GetDisplayRotation()));
}

} // namespace

VxResult CVxHostGPUCopier::UploadPair(IVxVideoFrame* color, IVxVideoFrame* alpha, IVxVideoFrame* output, float gain)
{
    const int format = output->GetPixelFormat();
    // The intermediate textures have the same depth as the output, so a half-float output isn't
    // squeezed through 8 bits. Another format, or half-float targets that were never made, ends in
    // null and is refused below.
    SPairTargets* targets = format == VxPixelFormatTextureRGBA8 ? m_pairTargets8.get()
        : format == VxPixelFormatTextureRGBA16F                 ? m_pairTargets16.get()
                                                                : nullptr;
    SVxImagePosition position {};
    if (!targets || output->GetImagePosition(&position) < 0)
        return VxResultInvalidArgument;
    const bool exact = CQelContext::GetCurrent()->HasDriverWorkaround(kWorkaroundExactUploadSize);
    // Makes sure both textures hold at least the picture. With exact set their size equals it, and
    // the extents in DrawPair come out as 1.
    if (!targets->color.Ensure(position.width, position.height, exact)
        || !targets->alpha.Ensure(position.width, position.height, exact))
        return VxResultNoTexture;

    const auto colorFrame = wrapTarget(targets->color.Get(), output);
    const auto alphaFrame = wrapTarget(targets->alpha.Get(), output);
    VxResult result = m_uploader->Upload(color, colorFrame.get(), gain, nullptr);
    if (result < 0)
        return result;
    // The gain is fixed at 1 because this frame's values are used as opacity, which must not be
    // brightened along with the colour.
    result = m_uploader->Upload(alpha, alphaFrame.get(), 1.0f, nullptr);
    if (result < 0)
        return result;
    return DrawPair(targets->color.Get(), targets->alpha.Get(), output);
}

// Both uploads leave the image's rows top-down from the first texture row, whether they filled the
// texture straight or drew into it, so both are read from row 0.
VxResult CVxHostGPUCopier::DrawPair(CQelTexture* color, CQelTexture* alpha, IVxVideoFrame* output)
{
    CQelContext* context = CQelContext::GetCurrent();
    CVxSharedDrawPrograms* programs = resourceManager()->GetDrawingPrograms();
    CQelTexture* target = output->GetTexture();
    SVxImagePosition position {};
    if (!programs || !target || output->GetImagePosition(&position) < 0)
        return VxResultFailure;
    const SVxDrawProgramEntry* entry
        = programs->GetSetAlphaProgram(output->GetPixelFormat() == VxPixelFormatTextureRGBA8 ? 0 : 2);
    if (!entry->pipeline || !entry->pipeline->IsValid())
        return VxResultFailure;

    // On OpenGL the quad's y is swapped between the corners, while the texture coordinates stay as
    // they are, which turns the image over in the target.
    const bool opengl = context->GetDeviceType() == QelDeviceOpenGL;
    const float width = float(position.width);
    const float height = float(position.height);
    // The filled share of each texture, worked out separately as their sizes may differ. A picture
    // 1000 wide in a texture 1024 wide gives about 0.977; sampling up to 1 would pull in stale
    // columns beyond the picture.
    const float extents[2][2] = { { width / float(color->GetSize().width), height / float(color->GetSize().height) },
        { width / float(alpha->GetSize().width), height / float(alpha->GetSize().height) } };
    float vertices[4 * kPairVertexFloats] = {};
    for (std::uint32_t corner = 0; corner < 4; ++corner) {
        float* vertex = vertices + corner * kPairVertexFloats;
        vertex[0] = context->GetQuadCorner(corner)[0];
        // The exclusive or swaps corner 0 with 1 and 2 with 3, so y comes from the partner corner
        // while x stays.
        vertex[1] = context->GetQuadCorner(opengl ? corner ^ 1u : corner)[1];
        for (std::size_t texture = 0; texture < 2; ++texture) {
            // Corners 2 and 3 take the right edge, odd corners the last image row. Corner 1 thus
            // gets 0 and the height extent, corner 2 the width extent and 0. Floats 2 and 3
            // address the colour texture, 4 and 5 the alpha texture.
            vertex[2 + texture * 2] = corner >= 2 ? extents[texture][0] : 0.0f;
            vertex[3 + texture * 2] = corner % 2 == 1 ? extents[texture][1] : 0.0f;
        }
    }
    CVxRefPtr<CQelBuffer> vertexBuffer = CVxSharedDrawPrograms::NewVertexBuffer(*entry);
    // Sends all four vertices, 24 floats or 96 bytes.
    if (!vertexBuffer || !vertexBuffer->UploadData(0, vertices, std::int32_t(sizeof(vertices))))
        return VxResultFailure;
    // Colour goes to binding 0 and alpha to binding 1, each with its own sampler from the program
    // entry. Swapping them would use the alpha frame as the picture.
    const SQelResourceBinding bindings[] = {
        SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, color, entry->sampler.get()),
        SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, alpha, entry->alphaSampler.get()),
    };
    CVxRefPtr<CQelShaderResourceBindings> resources(
        context->CreateShaderResourceBindings(std::begin(bindings), std::end(bindings)));
    return VxDrawUploadStrip(context, entry->pipeline.get(), vertexBuffer.get(), resources.get(), target, position);
}
