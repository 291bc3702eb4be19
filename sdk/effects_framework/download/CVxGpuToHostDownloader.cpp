/*
 * Reads the picture of a GPU frame back into a host frame of the same size. Download checks both
 * frames, gathers what the paths need in an SFrame and picks a path by host format, texture format
 * and renderer. RGB is read straight into the host planes, while YUV is usually packed by a draw,
 * two pixels to a texel, read back and then split into planes on the CPU. The intermediate
 * textures and the scratch buffer are kept between calls and shared by the paths, so a download
 * must finish with them before the next begins. A QEL context has to be current for every
 * download, and at construction too if the texture formats are to be probed.
 */
#include "CVxGpuToHostDownloader_draw_p.h"

#include "CQelContext.h"
#include "CQelStd140Writer.h"
#include "CQelTexture.h"
#include "CVxGpuVideoFrameAllocator.h"
#include "CVxMessageLogger.h"
#include "CVxSharedDrawPrograms.h"
#include "CVxVariant.h"
#include "IVxVideoFrame.h"
#include "QelSoftwareRenderer.h"
#include "QelTextureFormat.h"
#include "VxFrameColorProperties.h"
#include "VxImageRowOperations.h"
#include "VxPixelFormat.h"
#include "VxPixelFormatTraits.h"
#include "VxYuvPackingCoefficients.h"
#include "VxcConvertImage.h"
#include "VxcDirectKernels.h"

namespace {

// Where the packing programs read the pair of pixels of a texel, and how each value is stored.
std::vector<unsigned char> packingBlock(
    int colorCode, bool tenBit, float sPerHalfTexel, float scaleFactor, float scaleOffset)
{
    // The write order is the layout of the programs' uniform block and must match it: under std140
    // the three vectors lie at bytes 0, 16 and 32, the floats at 48, 52 and 56.
    const SVxYuvPackingCoefficients coefficients = VxYuvPackingCoefficients(colorCode, tenBit);
    CQelStd140Writer writer;
    writer.WriteVec4(coefficients.y);
    writer.WriteVec4(coefficients.u);
    writer.WriteVec4(coefficients.v);
    writer.WriteFloat(sPerHalfTexel);
    writer.WriteFloat(scaleFactor);
    writer.WriteFloat(scaleOffset);
    return { writer.Data(), writer.Data() + writer.Offset() };
}

// The host planes hold an image of the format and size: every plane present, no line too short.
bool planesFit(const SVxImagePlanes& planes, int format, int width, int height)
{
    // Only the line sizes of this layout matter, hence the null base and the alignment of 1. An
    // RGBA picture 100 pixels wide needs lines of at least 400 bytes; a negative line size, as for
    // bottom-up planes, is refused as too short.
    SVxImagePlanes tight;
    VxFillImagePlanes(&tight, nullptr, format, width, height, 1);
    for (int plane = 0; plane < VxPlaneCountOfPixelFormat(format); ++plane) {
        if (!planes.data[plane] || planes.lineSize[plane] < tight.lineSize[plane])
            return false;
    }
    return true;
}

} // namespace

CVxGpuToHostDownloader::CVxGpuToHostDownloader()
    : m_alphaFormat(QelFormatR8)
    , m_tenBitFormat(QelFormatRGBA16)
    , m_packed(QelFormatRGBA8, true, 128)
    , m_alpha(QelFormatR8, true, 128)
    , m_tenBit(QelFormatRGBA16, true, 128)
{
    // Without a current context nothing is probed and the members keep the formats of the
    // initializer list.
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return;
    m_exactTargets = context->HasDriverWorkaround(1);
    m_cpuConversions = QelRendererIsSoftware();
    m_alphaFormat = context->IsTextureFormatSupported(QelFormatR8) ? QelFormatR8 : QelFormatLuminance8;
    // RGBA16 is kept only on desktop GL that supports it. Otherwise half float takes its place
    // where supported, and with neither the format becomes -1, on which DownloadTenBit fails
    // before it touches m_tenBit.
    const bool desktop = context->IsFeatureSupported(QelFeatureDesktopGL);
    const bool halfFloat = context->IsTextureFormatSupported(QelFormatRGBA16F);
    if (!desktop && halfFloat)
        m_tenBitFormat = QelFormatRGBA16F;
    else if (!context->IsTextureFormatSupported(QelFormatRGBA16) && halfFloat)
        m_tenBitFormat = QelFormatRGBA16F;
    else if (!desktop || !context->IsTextureFormatSupported(QelFormatRGBA16))
        m_tenBitFormat = -1;
    // The textures were built with the default formats before the probe, so they are replaced by
    // ones of the chosen formats.
    m_alpha = CVxGrowableTexture(m_alphaFormat, true, 128);
    m_tenBit = CVxGrowableTexture(m_tenBitFormat, true, 128);
}

CVxGpuToHostDownloader::~CVxGpuToHostDownloader() = default;

void CVxGpuToHostDownloader::ReleaseCachedResources()
{
    // Empty textures replace the grown ones. The probed formats are kept, so a later download can
    // create its textures again without a new probe.
    m_packed = CVxGrowableTexture(QelFormatRGBA8, true, 128);
    m_alpha = CVxGrowableTexture(m_alphaFormat, true, 128);
    m_tenBit = CVxGrowableTexture(m_tenBitFormat, true, 128);
    m_scratch.release();
    VxcReleaseConvertContext(&m_convert);
    m_uploadPass.Release();
}

VxResult CVxGpuToHostDownloader::Download(IVxVideoFrame* source, IVxVideoFrame* host)
{
    if (!source || !host)
        return VxResultNullPointer;
    SFrame frame {};
    frame.gpu = source;
    frame.host = host;
    frame.texture = source->GetTexture();
    frame.sourceFormat = source->GetPixelFormat();
    frame.hostFormat = host->GetPixelFormat();
    SVxImagePosition sourcePosition {};
    SVxImagePosition hostPosition {};
    if (!CQelContext::GetCurrent() || !frame.texture || !frame.texture->IsValid()
        || source->GetImagePosition(&sourcePosition) < 0 || host->GetImagePosition(&hostPosition) < 0
        || host->GetHostPlanes(&frame.planes) < 0)
        return VxResultFailure;
    // The copy never reads outside the texture nor writes outside the host planes.
    const SQelSize textureSize = frame.texture->GetSize();
    // The texture may be larger than the picture but not smaller: 1920 x 1080 out of a 1920 x 1088
    // texture passes, out of a 1918 wide one it does not. Empty pictures are refused as well.
    if (sourcePosition.width == 0 || sourcePosition.height == 0 || hostPosition.width != sourcePosition.width
        || hostPosition.height != sourcePosition.height || std::uint32_t(textureSize.width) < sourcePosition.width
        || std::uint32_t(textureSize.height) < sourcePosition.height)
        return VxResultInvalidArgument;
    frame.width = sourcePosition.width;
    frame.height = sourcePosition.height;
    // Transfer and colour code are read from the host frame, so the caller must set these
    // properties on it before the download; they decide how the YUV values are computed.
    frame.transfer = host->GetProperty(kVxColorTransferKey).toInt();
    frame.colorCode = VxYuvColorCode(host);

    switch (frame.hostFormat) {
    case VxPixelFormatYUV420P:
    case VxPixelFormatYUYV422:
    case VxPixelFormatYUV422P:
    case VxPixelFormatYUVA420P:
    case VxPixelFormatRGBA:
    case VxPixelFormatBGRA:
    case VxPixelFormatYUV420P10LE:
    case VxPixelFormatYUV422P10LE:
    case VxPixelFormatP010LE:
        break;
    default:
        CVxMessageLogger().error("Can't download host frame(pixfmt=%d)!", frame.hostFormat);
        return VxResultInvalidArgument;
    }
    // Comes after the switch, so plane layouts are computed only for formats accepted there. The
    // paths below rely on it and write to the planes without checking them again.
    if (!planesFit(frame.planes, frame.hostFormat, int(frame.width), int(frame.height)))
        return VxResultInvalidArgument;
    if (frame.hostFormat == VxPixelFormatRGBA || frame.hostFormat == VxPixelFormatBGRA)
        return DownloadRgb(frame);
    if (VxIsHighBitDepthPixelFormat(frame.hostFormat))
        return DownloadTenBit(frame);
    const std::int32_t textureFormat = frame.texture->GetFormat();
    // With a software renderer a packing draw would run on the CPU anyway, so 8-bit pictures are
    // read as they are and converted there. Half-float textures still go through DownloadYuv,
    // which applies the HDR transfer.
    if (m_cpuConversions && frame.hostFormat == VxPixelFormatYUV420P
        && (textureFormat == QelFormatRGBA8 || textureFormat == QelFormatBGRA8))
        return DownloadConverted(frame);
    return DownloadYuv(frame);
}

VxResult CVxGpuToHostDownloader::DownloadConverted(const SFrame& frame)
{
    const int width = int(frame.width);
    const int height = int(frame.height);
    const int readFormat = frame.texture->GetFormat() == QelFormatBGRA8 ? VxPixelFormatBGRA : VxPixelFormatRGBA;
    // The alignment of 64 must be the same here and in VxFillImagePlanes, or the rows would not
    // match the size of the buffer.
    std::uint8_t* scratch = Scratch(VxImageBufferSize(readFormat, width, height, 64));
    if (!scratch)
        return VxResultOutOfMemory;
    SVxImagePlanes read;
    VxFillImagePlanes(&read, scratch, readFormat, width, height, 64);
    if (!CQelContext::GetCurrent()->DownloadTextureImage(
            frame.texture, read.data[0], read.lineSize[0], 0, 0, frame.width, frame.height, 0, 0))
        return VxResultFailure;
    // A rendered texture holds the picture's last row first: read it backwards.
    if (frame.texture->IsFlipped() == 1) {
        // Moves to the last row and steps backwards: with 4 rows of 448 bytes the start is byte
        // 1344 and the line size -448, so the fourth row read is the one at byte 0. The cast keeps
        // the product from overflowing an int.
        read.data[0] += std::ptrdiff_t(read.lineSize[0]) * (height - 1);
        read.lineSize[0] = -read.lineSize[0];
    }
    SVxImagePlanes planes = frame.planes;
    // The upload pass is tried first; when it declines, the picture is converted on the CPU with
    // the host frame's matrix and range.
    if (m_uploadPass.Copy(frame.gpu, read, readFormat, width, height, frame.host, &planes))
        return VxResultSuccess;
    int matrix = 0;
    int fullRange = 0;
    VxGetYuvColorSpace(frame.host, &matrix, &fullRange);
    const bool converted = VxcConvertImage(
        &m_convert, &read, readFormat, width, height, &planes, VxPixelFormatYUV420P, matrix, fullRange);
    return converted ? VxResultSuccess : VxResultFailure;
}

VxResult CVxGpuToHostDownloader::DownloadYuv(const SFrame& frame)
{
    // Each texel carries two pixels as Y, U, Y, V, and an odd width is rounded up: 5 pixels take 3
    // texels.
    const std::uint32_t texels = (frame.width + 1) / 2;
    if (!m_packed.Ensure(texels, frame.height, m_exactTargets))
        return VxResultNoTexture;
    const SQelSize size = frame.texture->GetSize();
    const bool halfFloat = frame.sourceFormat == VxPixelFormatTextureRGBA16F;
    // The draw holds only a raw pointer to this block, so the reference has to live until Draw
    // returns.
    const CVxRefPtr<CQelBuffer> hdrBlock
        = halfFloat ? CVxSharedDrawPrograms::GetHdrTransferUniforms(frame.transfer) : CVxRefPtr<CQelBuffer>();
    if (halfFloat && !hdrBlock)
        return VxResultFailure;
    CQelTexture* packed = m_packed.Get();
    // The source extent is texels * 2 rather than the width, so each target texel spans exactly
    // two source pixels even when the width is odd: 5 pixels in a texture 8 wide give 6 / 8 =
    // 0.75. The centre of a target texel then falls between its two pixels, and half a source
    // texel to either side reaches their centres.
    const SDraw draw { halfFloat ? PackHdr : Pack, frame.texture, packed, texels, frame.height,
        float(texels * 2) / float(size.width), float(frame.height) / float(size.height),
        packingBlock(frame.colorCode, false, 0.5f / float(size.width), 1.0f / 1023.0f, 0.0f), hdrBlock.get() };
    if (!Draw(draw))
        return VxResultFailure;

    CQelContext* context = CQelContext::GetCurrent();
    // The packed texture already has the byte order of YUYV422, so it is read directly into the
    // host plane without scratch memory.
    if (frame.hostFormat == VxPixelFormatYUYV422) {
        const bool read = context->DownloadTextureImage(
            packed, frame.planes.data[0], frame.planes.lineSize[0], 0, 0, texels, frame.height, 0, 0);
        return read ? VxResultSuccess : VxResultFailure;
    }
    const int width = int(frame.width);
    const int height = int(frame.height);
    SVxImagePlanes yuyv;
    // Rounding lines up to 4 bytes makes them whole texels: a width of 5 is read as 3 texels, 12
    // bytes a row.
    std::uint8_t* scratch = Scratch(VxImageBufferSize(VxPixelFormatYUYV422, width, height, 4));
    if (!scratch)
        return VxResultOutOfMemory;
    VxFillImagePlanes(&yuyv, scratch, VxPixelFormatYUYV422, width, height, 4);
    if (!context->DownloadTextureImage(packed, yuyv.data[0], yuyv.lineSize[0], 0, 0, texels, frame.height, 0, 0))
        return VxResultFailure;
    SVxImagePlanes planes = frame.planes;
    if (frame.hostFormat == VxPixelFormatYUV422P)
        return VxcConvertYuyv422ToYuv422p(&yuyv, &planes, width, height) ? VxResultSuccess : VxResultFailure;
    // YUVA420P is treated as YUV420P here, which fills its first three planes; the packed texture
    // carries no alpha, so the fourth plane comes from the source texture by a second draw.
    if (!VxcConvertImageDirect(&yuyv, VxPixelFormatYUYV422, width, height, &planes, VxPixelFormatYUV420P, 0, 0))
        return VxResultFailure;
    if (frame.hostFormat != VxPixelFormatYUVA420P)
        return VxResultSuccess;
    return Extract(frame.texture, frame.width, frame.height, 3, planes.data[3], planes.lineSize[3]);
}

VxResult CVxGpuToHostDownloader::DownloadRgb(const SFrame& frame)
{
    CQelContext* context = CQelContext::GetCurrent();
    // Follows the texture that is really read. After a half-float source is redrawn it is
    // m_packed, and the flip and the red-blue swap below must go by that texture, not by the
    // source.
    CQelTexture* read = frame.texture;
    bool bottomUp = read->IsFlipped() == 1;
    if (read->GetFormat() == QelFormatRGBA16F) {
        // Full width here, as each texel holds one pixel, unlike the halved width DownloadYuv asks
        // of the same texture.
        if (!m_packed.Ensure(frame.width, frame.height, m_exactTargets))
            return VxResultNoTexture;
        CQelStd140Writer writer;
        writer.WriteFloat(10.0f);
        const SQelSize size = frame.texture->GetSize();
        const SDraw draw { HdrToSdr, frame.texture, m_packed.Get(), frame.width, frame.height,
            float(frame.width) / float(size.width), float(frame.height) / float(size.height),
            { writer.Data(), writer.Data() + writer.Offset() } };
        if (!Draw(draw))
            return VxResultFailure;
        read = m_packed.Get();
        // The draw leaves the first row on top, whichever way the source was stored, so flipping
        // again would turn the picture over.
        bottomUp = false;
    }
    SVxImagePlanes planes = frame.planes;
    if (!context->DownloadTextureImage(read, planes.data[0], planes.lineSize[0], 0, 0, frame.width, frame.height, 0, 0))
        return VxResultFailure;
    // The rows are already in the host planes, so flip and swap both work in place there.
    if (bottomUp)
        VxFlipImageVertically(&planes, frame.hostFormat, int(frame.width), int(frame.height));
    // Swaps when exactly one side is BGRA: an RGBA texture into a BGRA host, or the reverse. Equal
    // orders are left alone.
    if ((read->GetFormat() == QelFormatBGRA8) != (frame.hostFormat == VxPixelFormatBGRA))
        VxcSwapRedBlue(&planes, int(frame.width), int(frame.height));
    // What the GPU holds is premultiplied.
    frame.host->SetProperty(kVxNonPremultipliedKey, CVxVariant(false));
    return VxResultSuccess;
}

VxResult CVxGpuToHostDownloader::DownloadTenBit(const SFrame& frame)
{
    if (m_tenBitFormat < 0)
        return VxResultFailure;
    const std::uint32_t texels = (frame.width + 1) / 2;
    if (!m_tenBit.Ensure(texels, frame.height, m_exactTargets))
        return VxResultNoTexture;
    // The host's transfer picks the program here, where DownloadYuv goes by the source's pixel
    // format; 0 means no HDR block is needed.
    const bool hdr = frame.transfer != 0;
    const CVxRefPtr<CQelBuffer> hdrBlock
        = hdr ? CVxSharedDrawPrograms::GetHdrTransferUniforms(frame.transfer) : CVxRefPtr<CQelBuffer>();
    if (hdr && !hdrBlock)
        return VxResultFailure;
    // A 16-bit channel holds the code itself; a half float holds 1024 + code as the bit pattern of
    // (1024 + code) * 2^-24, the unpacker taking the 1024 off again.
    const bool halfFloat = m_tenBitFormat == QelFormatRGBA16F;
    // Code 512 is stored as 512 / 65535 in a 16-bit channel, which reads back as 512. As a half
    // float it is 1536 / 2^24, whose bits read as 1536, and less 1024 that is 512 again. The
    // offset keeps codes 0 to 1023 within 1024 to 2047, all normal numbers; without it small codes
    // would be denormals, which a GPU may flush to zero.
    const float scaleFactor = halfFloat ? 1.0f / 16777216.0f : 1.0f / 65535.0f;
    const float scaleOffset = halfFloat ? 1024.0f : 0.0f;
    const SQelSize size = frame.texture->GetSize();
    CQelTexture* target = m_tenBit.Get();
    const SDraw draw { hdr ? PackTenBitHdr : PackTenBit, frame.texture, target, texels, frame.height,
        float(texels * 2) / float(size.width), float(frame.height) / float(size.height),
        packingBlock(frame.colorCode, true, 0.5f / float(size.width), scaleFactor, scaleOffset), hdrBlock.get() };
    if (!Draw(draw))
        return VxResultFailure;

    // Four channels of 16 bits make 8 bytes a texel in either format, so 5 pixels give 3 texels
    // and rows of 24 bytes without padding.
    const int rowBytes = int(texels * 8);
    std::uint8_t* scratch = Scratch(std::size_t(rowBytes) * frame.height);
    if (!scratch)
        return VxResultOutOfMemory;
    if (!CQelContext::GetCurrent()->DownloadTextureImage(target, scratch, rowBytes, 0, 0, texels, frame.height, 0, 0))
        return VxResultFailure;
    SVxImagePlanes packed;
    packed.data[0] = scratch;
    packed.lineSize[0] = rowBytes;
    SVxImagePlanes planes = frame.planes;
    const int width = int(frame.width);
    const int height = int(frame.height);
    bool unpacked = false;
    // The flag passed to each unpacker must match the scale used in the draw, since it says
    // whether 1024 has to be taken off. The last branch can only be P010LE, the one other ten-bit
    // format Download lets through.
    if (frame.hostFormat == VxPixelFormatYUV420P10LE)
        unpacked = VxcPacked16Yuv422ToYuv420p10(&packed, &planes, width, height, halfFloat);
    else if (frame.hostFormat == VxPixelFormatYUV422P10LE)
        unpacked = VxcPacked16Yuv422ToYuv422p10(&packed, &planes, width, height, halfFloat);
    else
        unpacked = VxcPacked16Yuv422ToP010(&packed, &planes, width, height, halfFloat);
    return unpacked ? VxResultSuccess : VxResultFailure;
}

// Draws one channel of the source into a single-channel texture, one texel per pixel, and reads
// that into the destination, which must hold height lines of at least width bytes.
VxResult CVxGpuToHostDownloader::Extract(CQelTexture* source, std::uint32_t width, std::uint32_t height, int channel,
    std::uint8_t* destination, int lineSize)
{
    if (channel < 0 || channel > 3) {
        CVxMessageLogger().error("Extract channel input channel is valid");
        return VxResultFailure;
    }
    // The destination gets one byte per pixel, which only these two formats deliver.
    if (m_alphaFormat != QelFormatR8 && m_alphaFormat != QelFormatLuminance8) {
        CVxMessageLogger().error("Only support target depth is 8bit");
        return VxResultFailure;
    }
    if (!m_alpha.Ensure(width, height, m_exactTargets))
        return VxResultNoTexture;
    CQelStd140Writer writer;
    writer.WriteInt(channel);
    const SQelSize size = source->GetSize();
    const SDraw draw { ExtractChannel, source, m_alpha.Get(), width, height, float(width) / float(size.width),
        float(height) / float(size.height), { writer.Data(), writer.Data() + writer.Offset() } };
    if (!Draw(draw))
        return VxResultFailure;
    const bool read = CQelContext::GetCurrent()->DownloadTextureImage(
        m_alpha.Get(), destination, lineSize, 0, 0, width, height, 0, 0);
    return read ? VxResultSuccess : VxResultFailure;
}

// Returns the one buffer all paths share, so a pointer from an earlier call must not be used after
// the next. A size of 0 gives null just as a failed allocation does, and the callers report both
// as out of memory.
std::uint8_t* CVxGpuToHostDownloader::Scratch(std::size_t size)
{
    return size > 0 && m_scratch.reserve(size) ? m_scratch.data() : nullptr;
}
