/*
 * Turns a host video frame into RGBA in a GPU frame's texture. Upload checks the pair,
 * PreparePlanes rewrites layouts the textures cannot take, and the resulting format picks the
 * route: a processor conversion, a direct texture upload, or plane textures followed by one shader
 * draw. On the drawing route Fill loads each plane and records its far coordinates, the format's
 * branch picks a program and packs its uniforms, and Draw binds all of it. Plane textures, vertex
 * and uniform buffers and the scratch memory are shared between uploads, so Init has to succeed
 * first and uploads cannot overlap.
 */
#include "CVxHostGpuUploader_p.h"

#include "CQelContext.h"
#include "CQelShaderResourceBindings.h"
#include "CQelStd140Writer.h"
#include "CVxGpuVideoFrameAllocator.h"
#include "CVxMessageLogger.h"
#include "CVxSharedDrawPrograms.h"
#include "IVxVideoFrame.h"
#include "QelSoftwareRenderer.h"
#include "QelTextureFormat.h"
#include "SQelResourceBinding.h"
#include "SVxImagePlanes.h"
#include "VxFrameColorProperties.h"
#include "VxFrameHdrProperties.h"
#include "VxPixelFormat.h"
#include "VxQelTextureOrientation.h"
#include "VxUploadStripDraw_p.h"
#include "VxUploadedSourceFrame_p.h"
#include "VxYuvToRgbConstants_p.h"
#include "VxcConvertImage.h"
#include "VxcDirectKernels.h"

namespace {

// The largest block: offsets, matrix, gain and two scale values, rounded up to a whole vec4.
constexpr std::int32_t kUploadUniformBytes = 80;
// Four vertices of a position and four coordinates.
constexpr std::int32_t kUploadVertexBytes = 4 * 10 * sizeof(float);
// Common video sizes stay as asked, others grow in steps of this.
constexpr std::int32_t kTextureGranularity = 128;
// Rendering into half-float colour formats.
constexpr std::int32_t kUploaderHalfFloatTargets = 3;
// The upload holders keep exact sizes on drivers that need them.
constexpr std::int32_t kUploaderExactUploadSize = 0;

constexpr std::int32_t kNoFormat = -1;
// Lines of the images repacked in the scratch buffer.
constexpr int kScratchLineAlignment = 4;

bool isGpuTextureFormat(int format)
{
    return format == VxPixelFormatTextureRGBA8 || format == VxPixelFormatTextureRGBA16F;
}

VxResult refuseFormats(int hostFormat, int gpuFormat)
{
    CVxMessageLogger().error("Can't upload host frame(pixfmt=%d) to gpu frame(pixfmt=%d)!", hostFormat, gpuFormat);
    return VxResultInvalidArgument;
}

// Gives kNoFormat when neither format is available. Init then marks the holder unusable instead of
// failing, so a missing format matters only to frames that need that plane.
std::int32_t firstSupported(const CQelContext& context, std::int32_t format, std::int32_t fallback)
{
    if (context.IsTextureFormatSupported(format))
        return format;
    return context.IsTextureFormatSupported(fallback) ? fallback : kNoFormat;
}

bool isFourTwoZero(int format)
{
    return format == VxPixelFormatYUV420P || format == VxPixelFormatYUV420P10LE;
}

bool isPlanarYuv(int format)
{
    return format == VxPixelFormatYUV420P || format == VxPixelFormatYUV422P || format == VxPixelFormatYUV420P10LE
        || format == VxPixelFormatYUV422P10LE || format == VxPixelFormatYUVA420P;
}

bool isTenBit(int format)
{
    return format == VxPixelFormatYUV420P10LE || format == VxPixelFormatYUV422P10LE || format == VxPixelFormatP010LE;
}

// The HDR form of an SDR YUV program without the HDR10+ curve; the count for programs that have none.
EVxUploadProgram hdrProgramOf(EVxUploadProgram program)
{
    switch (program) {
    case VxUploadYuv420P:
        return VxUploadYuv420PWithHDR;
    case VxUploadYuv420P10:
        return VxUploadYuv420P10WithHDR;
    case VxUploadNV12:
        return VxUploadNV12WithHDR;
    case VxUploadYuvP010:
        return VxUploadYuvP010WithHDR;
    default:
        return VxUploadProgramCount;
    }
}

} // namespace

bool CVxHostGpuUploader::Init()
{
    m_context = CQelContext::GetCurrent();
    if (!m_context)
        return false;
    m_cpuConversions = QelRendererIsSoftware();
    // In std140 the offset vector takes 16 bytes and the matrix three 16-byte columns, so the
    // floats start at byte 64. Gain and two scale values end at 76, which rounds up to the 80
    // bytes of this buffer.
    m_uniforms.reset(m_context->CreateBuffer(QelBufferUniform, QelMemoryDynamic, kUploadUniformBytes));
    m_vertices.reset(m_context->CreateBuffer(QelBufferVertex, QelMemoryDynamic, kUploadVertexBytes));
    if (!IsUsable(m_uniforms.get()) || !IsUsable(m_vertices.get()))
        return false;
    for (std::uint32_t slot = 0; slot < m_samplers.size(); ++slot) {
        m_samplers[slot].reset(m_context->GetSampler(slot, QelFilterNearest, QelFilterNearest, QelMipNone,
            QelWrapClampToEdge, QelWrapClampToEdge, QelWrapClampToEdge, 0));
    }
    m_toneMappingSampler.reset(m_context->GetSampler(std::uint32_t(m_samplers.size()), QelFilterLinear, QelFilterLinear,
        QelMipNone, QelWrapClampToEdge, QelWrapClampToEdge, QelWrapClampToEdge, 0));
    const std::int32_t r8 = firstSupported(*m_context, QelFormatR8, QelFormatLuminance8);
    const std::int32_t rg8 = firstSupported(*m_context, QelFormatRG8, QelFormatLuminanceAlpha8);
    // The fallback has the same number of bits per channel, so the same plane bytes load into
    // either format. What a texel reads as does change, and UploadYuv makes up for that with its
    // scale values.
    const std::int32_t r16 = firstSupported(*m_context, QelFormatR16, QelFormatR16F);
    const std::int32_t rg16 = firstSupported(*m_context, QelFormatRG16, QelFormatRG16F);
    // Positions follow EPlaneTexture, because Fill indexes m_textures with that enum: entry 4 is
    // UV and needs two channels, entry 5 is A and needs one. A new enumerator needs its entry at
    // the same place.
    const std::int32_t formats[PlaneTextureCount] = { QelFormatRGBA8, r8, r8, r8, rg8, r8, r16, r16, r16, rg16 };
    m_textures.clear();
    for (const std::int32_t format : formats)
        m_textures.push_back({ format != kNoFormat, CVxGrowableTexture(format, false, kTextureGranularity) });
    return true;
}

// Get caches what it builds, so the result can be dropped here. A program that fails now is tried
// again by the first Draw that needs it.
void CVxHostGpuUploader::PreparePrograms()
{
    for (int program = 0; program < VxUploadProgramCount; ++program) {
        const bool rare = program == VxUploadYuvA420P || program == VxUploadYuy2
            || VxUploadProgramIsHdrPlus(EVxUploadProgram(program));
        if (!rare)
            m_programs.Get(EVxUploadProgram(program), VxUploadVariantRGBA8);
    }
}

void CVxHostGpuUploader::ReleaseCachedResources()
{
    m_scratch.release();
    for (SPlaneHolder& holder : m_textures)
        holder.texture.Release();
}

namespace {

// P010 words normally carry their sample in the high bits; a producer may say otherwise.
bool hasLowBitSamples(IVxVideoFrame* host, int format)
{
    return format == VxPixelFormatP010LE && host->GetProperty(kVxLowBitValidKey).toBool();
}

} // namespace

// PreparePlanes may replace both planes and format, and the route is chosen from the replaced
// values. A premultiplied BGR24 frame, for instance, comes back as RGBA and can then go straight
// into an RGBA8 texture.
VxResult CVxHostGpuUploader::Upload(IVxVideoFrame* host, IVxVideoFrame* gpu, float gain, bool* straightFill)
{
    if (straightFill)
        *straightFill = false;
    if (!m_context)
        return VxResultNoGpuContext;
    int format = host->GetPixelFormat();
    if (!isGpuTextureFormat(gpu->GetPixelFormat()))
        return refuseFormats(format, gpu->GetPixelFormat());
    // Whatever an earlier upload into this frame attached no longer describes its texture.
    VxAttachUploadedSource(gpu, nullptr);
    SVxImagePosition position {};
    SVxImagePlanes planes;
    // Empty images are rejected here, which lets the helpers below read the position again without
    // checking the result.
    if (host->GetImagePosition(&position) < 0 || position.width == 0 || position.height == 0
        || host->GetHostPlanes(&planes) < 0)
        return VxResultInvalidArgument;
    const bool lowBitSamples = format == VxPixelFormatP010LE && host->GetProperty(kVxLowBitValidKey).toBool();
    const VxResult prepared = PreparePlanes(&planes, &format, int(position.width), int(position.height), lowBitSamples);
    if (prepared != VxResultSuccess)
        return prepared;
    // Has to come before the switch, where the same 4:2:0 formats would match the drawing cases.
    if (ConvertsOnCpu(format, host, gpu)) {
        if (straightFill)
            *straightFill = true;
        return UploadConverted(planes, format, host, gpu);
    }
    switch (format) {
    case VxPixelFormatYUV420P:
    case VxPixelFormatYUV422P:
    case VxPixelFormatYUYV422:
    case VxPixelFormatNV12:
    case VxPixelFormatNV21:
    case VxPixelFormatYUVA420P:
    case VxPixelFormatYUV420P10LE:
    case VxPixelFormatYUV422P10LE:
    case VxPixelFormatP010LE:
        return UploadYuv(planes, format, host, gpu, gain);
    case VxPixelFormatGRAY8:
    case VxPixelFormatARGB:
    case VxPixelFormatRGBA:
    case VxPixelFormatBGRA:
        return UploadRgb(planes, format, host, gpu, gain, straightFill);
    default:
        return refuseFormats(format, gpu->GetPixelFormat());
    }
}

// Fills the planes first, then lets PrepareHdr settle the program, and only then writes the
// uniforms, because the program decides whether the block holds a gain. A failed step skips the
// later ones and its result is returned.
VxResult CVxHostGpuUploader::UploadYuv(
    const SVxImagePlanes& planes, int format, IVxVideoFrame* host, IVxVideoFrame* gpu, float gain)
{
    SVxImagePosition position {};
    host->GetImagePosition(&position);
    const int width = int(position.width);
    const int height = int(position.height);
    const bool tenBit = isTenBit(format);
    const bool lowBitSamples = hasLowBitSamples(host, format);

    // Texel counts round up while the extent keeps the half: width 5 gives 3 chroma texels but an
    // extent of 2.5. The picture's right edge then lands in the middle of the last chroma texel,
    // and chroma stays aligned with luma.
    const int chromaWidth = (width + 1) / 2;
    const float chromaRight = float(width) / 2.0f;
    SDraw draw {};
    VxResult result = VxResultSuccess;
    if (isPlanarYuv(format)) {
        const bool halfHeight = isFourTwoZero(format) || format == VxPixelFormatYUVA420P;
        const int chromaHeight = halfHeight ? (height + 1) / 2 : height;
        const float chromaBottom = halfHeight ? float(height) / 2.0f : float(height);
        const EPlaneTexture y = tenBit ? Y16 : Y;
        const EPlaneTexture u = tenBit ? U16 : U;
        const EPlaneTexture v = tenBit ? V16 : V;
        result
            = Fill(y, planes.data[0], planes.lineSize[0], width, height, float(width), float(height), &draw.planes[0]);
        if (result == VxResultSuccess) {
            result = Fill(u, planes.data[1], planes.lineSize[1], chromaWidth, chromaHeight, chromaRight, chromaBottom,
                &draw.planes[1]);
        }
        if (result == VxResultSuccess) {
            result = Fill(v, planes.data[2], planes.lineSize[2], chromaWidth, chromaHeight, chromaRight, chromaBottom,
                &draw.planes[2]);
        }
        if (result == VxResultSuccess && format == VxPixelFormatYUVA420P) {
            result = Fill(
                A, planes.data[3], planes.lineSize[3], width, height, float(width), float(height), &draw.planes[3]);
        }
        // 4:2:2 and 4:2:0 share a program, since the coordinates from Fill already absorb the
        // different chroma heights.
        draw.program = tenBit                 ? VxUploadYuv420P10
            : format == VxPixelFormatYUVA420P ? VxUploadYuvA420P
                                              : VxUploadYuv420P;
    } else if (format == VxPixelFormatYUYV422) {
        // One RGBA8 texel holds the four bytes of a pixel pair, so the texture is half as wide as
        // the image: 1920 pixels take 960 texels.
        result = Fill(Packed, planes.data[0], planes.lineSize[0], chromaWidth, height, chromaRight, float(height),
            &draw.planes[0]);
        draw.program = VxUploadYuy2;
    } else {
        // NV21 shares the UV holder and the program with NV12; its swapped chroma order is left to
        // the conversion constants below.
        const EPlaneTexture y = tenBit ? Y16 : Y;
        const EPlaneTexture uv = tenBit ? UV16 : UV;
        result
            = Fill(y, planes.data[0], planes.lineSize[0], width, height, float(width), float(height), &draw.planes[0]);
        if (result == VxResultSuccess) {
            result = Fill(uv, planes.data[1], planes.lineSize[1], chromaWidth, (height + 1) / 2, chromaRight,
                float(height) / 2.0f, &draw.planes[1]);
        }
        draw.program = tenBit ? VxUploadYuvP010 : VxUploadNV12;
    }
    if (result == VxResultSuccess)
        result = PrepareHdr(host, gpu, &draw);
    if (result != VxResultSuccess)
        return result;

    const SVxYuvToRgbConstants constants
        = VxYuvToRgbConstants(VxYuvColorCode(host), tenBit, format == VxPixelFormatNV21);
    unsigned char block[kUploadUniformBytes] = {};
    CQelStd140Writer writer(block);
    // The order of the writes is the layout of the block. HDR programs leave out the gain, so
    // their scale values move up to byte 64, where SDR programs have the gain.
    writer.WriteVec3(constants.yuvOffset);
    writer.WriteMat3(constants.matYuvToRgb);
    // The HDR programs map to display light on their own terms.
    if (!VxUploadProgramIsHdr(draw.program))
        writer.WriteFloat(gain);
    // These branches mirror the P010 cases of PreparePlanes and have to change with them. In the
    // high-bit form the largest sample, 1023, is stored as 65472, reads as 65472 / 65535 and is
    // scaled back to 1.
    if (format == VxPixelFormatP010LE && NormalizedP010() && !lowBitSamples) {
        // The samples sit in the high bits of normalized 16-bit texels, which hold 64 s / 65535: this
        // makes them s / 1023 like the other 10-bit paths, a step that PQ pictures would show.
        writer.WriteFloat(65535.0f / 65472.0f);
        writer.WriteFloat(0.0f);
    } else if (format == VxPixelFormatP010LE && !NormalizedP010()) {
        // Half-float texels hold the bit patterns of sample + 1024: 2^-10 (1 + sample / 1024).
        writer.WriteFloat(16384.0f);
        // The scaled texel is 1 + s / 1024, so this is the part that came from the bias. Sample
        // 512 is stored as pattern 1536, which reads as 1.5 * 2^-14 and scales to 1.5.
        writer.WriteFloat(1.0f);
    } else if (tenBit) {
        // Samples in the low bits (P010 ones too when the frame says so): normalized texels hold v / 65535, half-float
        // ones the bit pattern.
        writer.WriteFloat(m_context->IsTextureFormatSupported(QelFormatR16) ? 65535.0f / 1023.0f : 16384.0f);
        // No bias was added on this route. Sample 1023 scales to 1 from normalized texels; as a
        // half-float pattern it is the subnormal 1023 * 2^-24, which 16384 scales to 1023 / 1024.
        writer.WriteFloat(0.0f);
    } else if (format == VxPixelFormatYUVA420P) {
        writer.WriteFloat(host->GetProperty(kVxNonPremultipliedKey).toBool() ? 1.0f : 0.0f);
    }
    // The draw only borrows the block from this stack frame, so it must not outlive the call.
    draw.uniforms = block;
    draw.uniformSize = writer.Offset();
    return Draw(draw, gpu);
}

// The target must be RGBA8 and the frame SDR, because this route produces 8-bit RGBA and hands no
// HDR data to the kernel. YUV422P and YUVA420P are drawn even on a software renderer.
bool CVxHostGpuUploader::ConvertsOnCpu(int format, IVxVideoFrame* host, IVxVideoFrame* gpu) const
{
    const bool fourTwoZero
        = format == VxPixelFormatYUV420P || format == VxPixelFormatNV12 || format == VxPixelFormatNV21;
    return m_cpuConversions && fourTwoZero && gpu->GetPixelFormat() == VxPixelFormatTextureRGBA8
        && VxReadFrameHdrProperties(host).transfer == 0;
}

VxResult CVxHostGpuUploader::UploadConverted(
    const SVxImagePlanes& planes, int format, IVxVideoFrame* host, IVxVideoFrame* gpu)
{
    SVxImagePosition position {};
    host->GetImagePosition(&position);
    const int width = int(position.width);
    const int height = int(position.height);
    CQelTexture* texture = gpu->GetTexture();
    SVxImagePlanes rgba;
    if (!texture)
        return VxResultInvalidArgument;
    if (!Scratch(VxPixelFormatRGBA, width, height, &rgba))
        return VxResultOutOfMemory;
    int matrix = 0;
    int fullRange = 0;
    VxGetYuvColorSpace(host, &matrix, &fullRange);
    if (!VxcConvertImageDirect(&planes, format, width, height, &rgba, VxPixelFormatRGBA, matrix, fullRange))
        return VxResultInvalidArgument;
    if (!m_context->UploadTextureImage(
            texture, rgba.data[0], rgba.lineSize[0], 0, 0, std::uint32_t(width), std::uint32_t(height), 0, 0))
        return VxResultFailure;
    // Attached only once the texture really holds the image. NV12 and NV21 hosts take this route
    // too but leave nothing attached, as Upload cleared the old source at its start.
    if (host->GetPixelFormat() == VxPixelFormatYUV420P)
        VxAttachUploadedSource(gpu, host);
    return VxResultSuccess;
}

// Leaves the draw untouched and reports success for SDR frames and for programs without an HDR
// form, such as those of YUYV422 and YUVA420P. Those planes are then drawn by the SDR program.
VxResult CVxHostGpuUploader::PrepareHdr(IVxVideoFrame* host, IVxVideoFrame* gpu, SDraw* draw)
{
    const SVxFrameHdrProperties hdr = VxReadFrameHdrProperties(host);
    const EVxUploadProgram program = hdrProgramOf(draw->program);
    // Formats without HDR programs go up as they are.
    if (hdr.transfer == 0 || program == VxUploadProgramCount)
        return VxResultSuccess;
    const bool tonemapToSdr = gpu->GetPixelFormat() == VxPixelFormatTextureRGBA8;
    draw->hdrUniforms
        = CVxSharedDrawPrograms::FillHdrUniforms(hdr.transfer, hdr.Info(), hdr.record.get(), tonemapToSdr);
    if (!draw->hdrUniforms)
        return VxResultFailure;
    // A record that yields no lookup texture falls back to the plain HDR program instead of
    // failing the upload.
    draw->toneMapping = hdr.record ? m_toneMapping.Get(*hdr.record) : nullptr;
    // Relies on each HDR10+ program directly following its plain HDR form in the enum, the order
    // that VxUploadProgramIsHdrPlus counts on as well.
    draw->program = EVxUploadProgram(program + (draw->toneMapping ? 1 : 0));
    return VxResultSuccess;
}

VxResult CVxHostGpuUploader::UploadRgb(
    const SVxImagePlanes& planes, int format, IVxVideoFrame* host, IVxVideoFrame* gpu, float gain, bool* straightFill)
{
    SVxImagePosition position {};
    host->GetImagePosition(&position);
    const int width = int(position.width);
    const int height = int(position.height);
    const bool nonPremultiplied = host->GetProperty(kVxNonPremultipliedKey).toBool();
    SDraw draw {};
    VxResult result = VxResultSuccess;
    if (format == VxPixelFormatGRAY8) {
        result
            = Fill(Y, planes.data[0], planes.lineSize[0], width, height, float(width), float(height), &draw.planes[0]);
        draw.program = VxUploadShuffleFromR;
    } else if (format == VxPixelFormatRGBA && !nonPremultiplied && gpu->GetPixelFormat() == VxPixelFormatTextureRGBA8) {
        // The bytes already have the target's layout, so they are loaded without a draw and the
        // gain is not applied.
        CQelTexture* texture = gpu->GetTexture();
        if (!texture)
            return VxResultInvalidArgument;
        if (!m_context->UploadTextureImage(
                texture, planes.data[0], planes.lineSize[0], 0, 0, std::uint32_t(width), std::uint32_t(height), 0, 0))
            return VxResultFailure;
        if (straightFill)
            *straightFill = true;
        return VxResultSuccess;
    } else {
        result = Fill(
            Packed, planes.data[0], planes.lineSize[0], width, height, float(width), float(height), &draw.planes[0]);
        // Packed is an RGBA8 texture whatever the source order, so BGRA and ARGB bytes arrive in
        // other channels and the program puts them back. The premultiplying form follows each
        // plain one, hence the + 1 below.
        const int first = format == VxPixelFormatRGBA ? VxUploadShuffleFromRGBA
            : format == VxPixelFormatBGRA             ? VxUploadShuffleFromBGRA
                                                      : VxUploadShuffleFromARGB;
        draw.program = EVxUploadProgram(first + (nonPremultiplied ? 1 : 0));
    }
    if (result != VxResultSuccess)
        return result;
    unsigned char block[kUploadUniformBytes] = {};
    CQelStd140Writer writer(block);
    writer.WriteFloat(gain);
    draw.uniforms = block;
    draw.uniformSize = writer.Offset();
    return Draw(draw, gpu);
}

VxResult CVxHostGpuUploader::Fill(EPlaneTexture which, const std::uint8_t* data, int lineSize, int width, int height,
    float right, float bottom, SPlane* plane)
{
    SPlaneHolder& holder = m_textures[std::size_t(which)];
    if (!data || !holder.usable)
        return VxResultFailure;
    const bool exact = m_context->HasDriverWorkaround(kUploaderExactUploadSize);
    if (!holder.texture.Ensure(std::uint32_t(width), std::uint32_t(height), exact))
        return VxResultNoTexture;
    CQelTexture* texture = holder.texture.Get();
    if (!m_context->UploadTextureImage(
            texture, data, lineSize, 0, 0, std::uint32_t(width), std::uint32_t(height), 0, 0))
        return VxResultFailure;
    // The texture may be larger than the image, so the extent is divided by the size it really
    // has. An image 1000 texels wide in a texture 1024 wide gets right = 0.9766, which keeps the
    // draw off the unused columns.
    const SQelSize size = texture->GetSize();
    *plane = { texture, right / float(size.width), bottom / float(size.height) };
    return VxResultSuccess;
}

// On success planes and format describe one image together, either untouched or laid out in the
// scratch buffer. Formats not handled here pass through unchanged, and the switch in Upload
// refuses those it does not know.
VxResult CVxHostGpuUploader::PreparePlanes(
    SVxImagePlanes* planes, int* format, int width, int height, bool lowBitSamples)
{
    if (*format == VxPixelFormatRGB24 || *format == VxPixelFormatBGR24) {
        if (!RepackToRgba(*planes, *format, width, height, planes))
            return VxResultOutOfMemory;
        *format = VxPixelFormatRGBA;
        return VxResultSuccess;
    }
    const bool halfFloatTargets = m_context->IsFeatureSupported(kUploaderHalfFloatTargets);
    if (*format == VxPixelFormatYUV420P10LE || *format == VxPixelFormatYUV422P10LE) {
        if (halfFloatTargets)
            return VxResultSuccess;
        // Without half-float targets the 10-bit path does not exist: go up as 8-bit YUV420P.
        SVxImagePlanes narrowed;
        if (!Scratch(VxPixelFormatYUV420P, width, height, &narrowed))
            return VxResultOutOfMemory;
        const bool converted = *format == VxPixelFormatYUV420P10LE
            ? VxcConvertYuv420p10ToYuv420p(planes, &narrowed, width, height)
            : VxcConvertYuv422p10ToYuv420p(planes, &narrowed, width, height);
        if (!converted)
            return VxResultInvalidArgument;
        *planes = narrowed;
        *format = VxPixelFormatYUV420P;
        return VxResultSuccess;
    }
    if (*format != VxPixelFormatP010LE)
        return VxResultSuccess;
    if (!halfFloatTargets) {
        CVxMessageLogger().error("P010 host frames need half-float render targets!");
        return VxResultFailure;
    }
    // Low-bit samples go up unchanged as well; UploadYuv gives them another scale instead.
    if (NormalizedP010())
        return VxResultSuccess;
    // With only R16 present, Y would read as word / 65535 and UV as a float pattern, and the
    // single pair of scale values in the block cannot serve both.
    if (m_context->IsTextureFormatSupported(QelFormatR16) || m_context->IsTextureFormatSupported(QelFormatRG16)) {
        // One plane would hold normalized texels and the other half-float patterns.
        CVxMessageLogger().error("P010 host frames need both or neither 16-bit normalized texture formats!");
        return VxResultFailure;
    }
    // Half-float textures: sample + 1024 makes every pattern a normal number.
    SVxImagePlanes biased;
    if (!Scratch(VxPixelFormatP010LE, width, height, &biased))
        return VxResultOutOfMemory;
    // Either kernel has to leave sample + 1024 in each word, since UploadYuv writes the same scale
    // and offset for both inputs. Samples 0 to 1023 become patterns 1024 to 2047, which share one
    // half-float exponent.
    const bool biasedOk = lowBitSamples ? VxcOffsetP010(planes, &biased, width, height, 1024)
                                        : VxcUnpackP010WithOffset(planes, &biased, width, height, 1024);
    if (!biasedOk)
        return VxResultInvalidArgument;
    *planes = biased;
    return VxResultSuccess;
}

// PreparePlanes uses the answer to decide whether the bias is added, UploadYuv to decide whether
// it is undone, so both must ask the same question.
bool CVxHostGpuUploader::NormalizedP010() const
{
    return m_context->IsTextureFormatSupported(QelFormatR16) && m_context->IsTextureFormatSupported(QelFormatRG16);
}

// One buffer serves all callers, so a new call may move or overwrite the pixels that planes from
// an earlier call point at. A computed size of 0 counts as a failure.
bool CVxHostGpuUploader::Scratch(int format, int width, int height, SVxImagePlanes* planes)
{
    const std::uint32_t size = VxImageBufferSize(format, width, height, kScratchLineAlignment);
    if (size == 0 || !m_scratch.reserve(size))
        return false;
    VxFillImagePlanes(planes, m_scratch.data(), format, width, height, kScratchLineAlignment);
    return true;
}

bool CVxHostGpuUploader::RepackToRgba(
    const SVxImagePlanes& planes, int format, int width, int height, SVxImagePlanes* repacked)
{
    // PreparePlanes passes the same object as source and result, and Scratch overwrites it. The
    // copy keeps the host's pointers and line sizes readable.
    const SVxImagePlanes source = planes;
    if (!source.data[0] || !Scratch(VxPixelFormatRGBA, width, height, repacked))
        return false;
    const bool reversed = format == VxPixelFormatBGR24;
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* in = source.data[0] + std::ptrdiff_t(row) * source.lineSize[0];
        std::uint8_t* out = repacked->data[0] + std::ptrdiff_t(row) * repacked->lineSize[0];
        for (int x = 0; x < width; ++x, in += 3, out += 4) {
            // BGR24 bytes 10, 20, 30 come out as 30, 20, 10, 255. With opaque alpha, premultiplied
            // and plain colours are the same.
            out[0] = reversed ? in[2] : in[0];
            out[1] = in[1];
            out[2] = reversed ? in[0] : in[2];
            out[3] = 255;
        }
    }
    return true;
}

VxResult CVxHostGpuUploader::Draw(const SDraw& draw, IVxVideoFrame* gpu)
{
    const EVxUploadVariant variant
        = gpu->GetPixelFormat() == VxPixelFormatTextureRGBA8 ? VxUploadVariantRGBA8 : VxUploadVariantRGBA16F;
    CQelGraphicsPipelineState* pipeline = m_programs.Get(draw.program, variant);
    if (!pipeline)
        return VxResultFailure;
    CQelTexture* target = gpu->GetTexture();
    SVxImagePosition position {};
    // The rectangle drawn is the GPU frame's own; the host's size only shaped the texture
    // coordinates.
    if (!target || gpu->GetImagePosition(&position) < 0)
        return VxResultInvalidArgument;

    // On OpenGL the strip is drawn upside down into the bottom rows, so that the texture holds the
    // image's rows top-down from its first row, as host uploads do.
    const bool opengl = m_context->GetDeviceType() == QelDeviceOpenGL;
    const std::int32_t planeCount = VxUploadProgramPlaneCount(draw.program);
    // Vertices are packed for the program's plane count and must match vertexLayout: three planes
    // give 8 floats, or 32 bytes, per vertex. Four planes reach 10 floats, which is what the array
    // and kUploadVertexBytes are sized for.
    const std::size_t stride = std::size_t(1 + planeCount) * 2;
    float vertices[4 * 10] = {};
    for (std::uint32_t corner = 0; corner < 4; ++corner) {
        float* vertex = vertices + corner * stride;
        vertex[0] = m_context->GetQuadCorner(corner)[0];
        // Corners 0 and 1 form one side of the quad and 2 and 3 the other, so ^ 1 swaps top and
        // bottom. On OpenGL corner 0 keeps texture coordinate (0, 0) but takes the height of
        // corner 1.
        vertex[1] = m_context->GetQuadCorner(opengl ? corner ^ 1u : corner)[1];
        for (std::int32_t plane = 0; plane < planeCount; ++plane) {
            vertex[2 + plane * 2] = corner >= 2 ? draw.planes[std::size_t(plane)].right : 0.0f;
            vertex[3 + plane * 2] = corner % 2 == 1 ? draw.planes[std::size_t(plane)].bottom : 0.0f;
        }
    }
    // Every upload commits its own command buffer, so the two buffers are rewritten only once the
    // draw that read them has been submitted.
    if (!m_vertices->UploadData(0, vertices, std::int32_t(4 * stride * sizeof(float)))
        || !m_uniforms->UploadData(0, draw.uniforms, std::int32_t(draw.uniformSize)))
        return VxResultFailure;

    std::vector<SQelResourceBinding> bindings
        = { SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, m_uniforms.get()) };
    std::int32_t firstPlane = 1;
    if (VxUploadProgramIsHdr(draw.program)) {
        bindings.push_back(SQelResourceBinding::UniformBuffer(1, QelStageMaskFragment, draw.hdrUniforms.get()));
        if (draw.toneMapping) {
            bindings.push_back(SQelResourceBinding::SampledTexture(
                2, QelStageMaskFragment, draw.toneMapping, m_toneMappingSampler.get()));
        }
        // Planes start at 3 in both HDR forms, even when binding 2 is left out, whereas SDR planes
        // follow the uniform block at 1. A two-plane HDR program therefore uses 3 and 4.
        firstPlane = 3;
    }
    for (std::int32_t plane = 0; plane < planeCount; ++plane) {
        bindings.push_back(SQelResourceBinding::SampledTexture(plane + firstPlane, QelStageMaskFragment,
            draw.planes[std::size_t(plane)].texture, m_samplers[std::size_t(plane)].get()));
    }
    CVxRefPtr<CQelShaderResourceBindings> resources(m_context->CreateShaderResourceBindings(bindings));
    return VxDrawUploadStrip(m_context, pipeline, m_vertices.get(), resources.get(), target, position);
}
