// The HDR helpers of the shared drawing programs: the uniform blocks of the HDR conversions, the
// HDR10+ tone-mapping texture and the orientation mark of rendered textures.
#include "CVxSharedDrawPrograms.h"

#include "CQelContext.h"
#include "CQelStd140Writer.h"
#include "QelTextureFormat.h"
#include "VxHdr10PlusToneCurve.h"
#include "VxQelTextureOrientation.h"

#include <algorithm>

namespace {

// The size covers the eight 4-byte values FillHdrUniforms writes, so it has to change along with
// that list.
constexpr std::int32_t kHdrBlockBytes = 32;
constexpr std::int32_t kTransferBlockBytes = 8;
constexpr float kDisplayMaxLuminance = 100.0f;

float toFloat(const AVRational& value)
{
    // A fraction whose denominator is 0 reads as 0 instead of dividing by it.
    return value.den == 0 ? 0.0f : float(value.num) / float(value.den);
}

// The writer must hold at least size bytes, since that many are uploaded from its data. Null comes
// back when no context is current or when the buffer cannot be made or filled.
CVxRefPtr<CQelBuffer> uniformBlock(const CQelStd140Writer& writer, std::int32_t size)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return {};
    CVxRefPtr<CQelBuffer> buffer(context->CreateBuffer(QelBufferUniform, QelMemoryDynamic, size));
    if (!buffer || !buffer->IsValid() || !buffer->UploadData(0, writer.Data(), size))
        return {};
    return buffer;
}

// What the first window of an HDR10+ record gives the HDR10+ shader.
struct SHdrPlusValues {
    std::int32_t type = 0;
    float target = 0.0f;
    float normalize = 1.0f;
};

SHdrPlusValues hdrPlusValues(const AVDynamicHDRPlus& record)
{
    const AVHDRPlusColorTransformParams& window = record.params[0];
    SHdrPlusValues values;
    const AVRational* maxscl = window.maxscl;
    // The list of percentiles in the record holds 15 entries, so a larger count is cut to keep the
    // index of the last one in range.
    const int percentiles = std::min<int>(window.num_distribution_maxrgb_percentiles, 15);
    // The largest of the three maxima wins: 0.2, 0.5 and 0.3 give 0.5. When all three are zero the
    // last percentile stands in, and with no percentiles either the value stays 1.
    if (maxscl[0].num != 0 || maxscl[1].num != 0 || maxscl[2].num != 0)
        values.normalize = std::max({ toFloat(maxscl[0]), toFloat(maxscl[1]), toFloat(maxscl[2]) });
    else if (percentiles > 0)
        values.normalize = toFloat(window.distribution_maxrgb[percentiles - 1].percentile);
    const bool noKnee = window.knee_point_x.num <= 0 || window.knee_point_y.num <= 0;
    // Type 0 needs both a missing knee and no curve anchors; with either one present the record's
    // own flag is passed on.
    values.type = noKnee && window.num_bezier_curve_anchors == 0 ? 0 : window.tone_mapping_flag;
    values.target = toFloat(record.targeted_system_display_maximum_luminance);
    return values;
}

} // namespace

CVxRefPtr<CQelBuffer> CVxSharedDrawPrograms::GetHdrTransferUniforms(std::int32_t type)
{
    CQelStd140Writer writer;
    writer.WriteInt(type == 1 || type == 2 ? type : 0);
    writer.WriteFloat(kDisplayMaxLuminance);
    return uniformBlock(writer, kTransferBlockBytes);
}

CVxRefPtr<CQelBuffer> CVxSharedDrawPrograms::FillHdrUniforms(
    std::int32_t transfer, const float* hdrInfo, const AVDynamicHDRPlus* hdrPlus, bool tonemapToSDR)
{
    // Floats 0 and 2 are read, so a non-null hdrInfo must have at least three.
    float mastering = hdrInfo ? hdrInfo[0] : 1000.0f;
    const float contentLight = hdrInfo ? hdrInfo[2] : 0.0f;
    // Mastering displays below SDR white are taken for missing data.
    if (mastering < 100.0f)
        mastering = 1000.0f;
    SHdrPlusValues plus = hdrPlus ? hdrPlusValues(*hdrPlus) : SHdrPlusValues {};

    std::int32_t code = 0;
    float param1 = 0.0f;
    if (transfer == 1) {
        code = 1;
        // Content light counts from 100 up: with mastering at 1000, a level of 400 gives 400,
        // while 50 gives 1000.
        param1 = contentLight >= 100.0f ? contentLight : mastering;
    } else if (transfer == 2) {
        code = 2;
        param1 = 1.2f;
        // The HDR10+ target is kept for transfer 1 alone, though type and normalize are written
        // for every transfer.
        plus.target = 0.0f;
    } else {
        plus.target = 0.0f;
    }

    CQelStd140Writer writer;
    // The order of the writes is the layout of the block. All eight are 4-byte scalars, which
    // std140 packs without padding, so the target lands at byte 16 and the type at 24.
    writer.WriteInt(code);
    writer.WriteFloat(mastering);
    writer.WriteFloat(kDisplayMaxLuminance);
    writer.WriteFloat(param1);
    writer.WriteFloat(plus.target);
    writer.WriteInt(tonemapToSDR ? 1 : 0);
    writer.WriteInt(plus.type);
    writer.WriteFloat(plus.normalize);
    return uniformBlock(writer, kHdrBlockBytes);
}

bool CVxSharedDrawPrograms::CreateHdrPlusLutTexture(const AVDynamicHDRPlus* hdrPlus, CVxRefPtr<CQelTexture>* out)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!out || !hdrPlus || !context)
        return false;
    SVxToneCurve curve;
    if (!VxHdr10PlusToneCurve(&hdrPlus->params[0], &curve))
        return false;
    if (!context->IsTextureFormatSupported(QelFormatR32F))
        return false;
    // Image load usage is requested only where the context has compute shaders.
    const std::uint32_t usage = context->IsFeatureSupported(QelFeatureComputeShaders) ? QelTextureImageLoad : 0u;
    CVxRefPtr<CQelTexture> texture(context->CreateTexture(QelFormatR32F, { curve.width, curve.height }, 1, usage));
    if (!texture || !texture->IsValid())
        return false;
    // The caller's reference is replaced only after this upload succeeds, so a failure leaves what
    // it held untouched.
    if (!context->UploadTextureImage(texture.get(), curve.data.constData(), curve.rowStride, 0, 0,
            std::uint32_t(curve.width), std::uint32_t(curve.height), 0, 0))
        return false;
    *out = std::move(texture);
    return true;
}

void CVxSharedDrawPrograms::MarkTextureRendered(CQelTexture* texture)
{
    VxSetQelTextureBottomUp(texture, true);
}
