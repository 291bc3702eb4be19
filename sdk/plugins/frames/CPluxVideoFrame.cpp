/*
 * Wraps a framework frame as an object whose properties tell a plug-in how to read or draw it. The
 * constructor describes the frame once: geometry, location and pixel format first, then plane
 * pointers and pitches for a host frame, or the texture and its row order for a GPU frame in an
 * OpenGL context. The values are taken at construction and not refreshed here. The way back, from
 * a property set to the frame that owns it, is used when a plug-in returns a frame.
 */
#include "CPluxVideoFrame.h"

#include "CQelTexture.h"
#include "CVxOglTexVideoFrameWrapper.h"
#include "SVxImagePlanes.h"
#include "VxPixelFormat.h"
#include "VxPluxDefinitionTables.h"

namespace {

// A frame lent through the foreign-GL scope names its GL texture itself.
std::uint64_t videoFrameGLTextureName(IVxVideoFrame* frame)
{
    if (auto* lent = dynamic_cast<CVxOglTexVideoFrameWrapper*>(frame))
        return lent->GetGLTextureName();
    CQelTexture* texture = frame->GetTexture();
    return texture ? texture->GetNativeHandle().handle : 0;
}

// The fallback depends on where the frame lives: an unlisted texture format is reported as RGB24,
// an unlisted host format as RGBA8.
std::int32_t videoFramePluginFormat(int format, bool onGpu)
{
    if (onGpu) {
        if (format == VxPixelFormatTextureRGBA16F)
            return kPluxPixelFormatRGBA16F;
        return format == VxPixelFormatTextureRGBA8 ? kPluxPixelFormatRGBA8 : kPluxPixelFormatRGB24;
    }
    switch (format) {
    case VxPixelFormatYUV420P:
        return kPluxPixelFormatYUV420P;
    case VxPixelFormatNV12:
        return kPluxPixelFormatNV12;
    case VxPixelFormatNV21:
        return kPluxPixelFormatNV21;
    case VxPixelFormatGRAY8:
        return kPluxPixelFormatGray8;
    case VxPixelFormatRGB24:
        return kPluxPixelFormatRGB24;
    default:
        return kPluxPixelFormatRGBA8;
    }
}

} // namespace

CPluxVideoFrame::CPluxVideoFrame(
    CPluxVideoEffectPinInstance* pinInstance, IVxVideoFrame* frame, std::int32_t renderContext)
    : CPluxObject(kPluxObjectVideoFrame)
    , m_pinInstance(pinInstance)
    , m_frame(VxComRetain(frame))
    , m_renderContext(renderContext)
    , m_properties(this)
{
    m_properties.defineValue(kPluxPropObjectType, kPluxValueInt, true, 1, { CVxVariant(int(objectType())) });
    // A null frame leaves only the object type defined.
    if (frame)
        describeFrame(frame);
}

const CPluxPropertyDefinitionTable* CPluxVideoFrame::definitionTable() const
{
    return VxPluxObjectDefinitionTable(objectType());
}

CPluxVideoFrame* CPluxVideoFrame::fromPropertySet(CPluxPropertySet* set)
{
    CPluxObject* owner = set ? set->owner() : nullptr;
    if (!owner || owner->objectType() != kPluxObjectVideoFrame)
        return nullptr;
    // The type check above is what makes this unchecked cast valid.
    return static_cast<CPluxVideoFrame*>(owner);
}

void CPluxVideoFrame::describeFrame(IVxVideoFrame* frame)
{
    const auto defineInts = [this](std::int32_t id, std::int32_t count, std::vector<CVxVariant> values) {
        m_properties.defineValue(id, kPluxValueInt, true, count, values);
    };
    // Starts at 1:1, which stands if the frame leaves it unwritten.
    SVxRational aspect { 1, 1 };
    frame->GetPixelAspectRatio(&aspect);
    defineInts(kPluxPropFramePixelAspectRatio, 2, { CVxVariant(aspect.num), CVxVariant(aspect.den) });
    SVxRational proxy { 1, 1 };
    frame->GetProxyScale(&proxy);
    defineInts(kPluxPropFrameProxyScale, 2, { CVxVariant(proxy.num), CVxVariant(proxy.den) });
    const bool onGpu = frame->GetMemoryLocation() == VxMemoryLocationGpu;
    defineInts(kPluxPropFrameLocation, 1, { CVxVariant(onGpu ? 1 : 0) });
    defineInts(kPluxPropFrameReserved, 1, { CVxVariant(0) });
    const int format = frame->GetPixelFormat();
    defineInts(kPluxPropFramePixelFormat, 1, { CVxVariant(int(videoFramePluginFormat(format, onGpu))) });

    // Left, bottom, right, top with y pointing up.
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    // A 1920 by 1080 frame centred on 0, 0 gives left -960, top 540, right 960 and bottom -540.
    // Right and bottom are derived from left and top, so an odd size keeps its full extent: width
    // 5 runs from -2 to 3.
    const int left = position.centerX - int(position.width / 2);
    const int top = position.centerY + int(position.height / 2);
    const int right = left + int(position.width);
    const int bottom = top - int(position.height);
    defineInts(kPluxPropFrameRect, 4, { CVxVariant(left), CVxVariant(bottom), CVxVariant(right), CVxVariant(top) });

    if (!onGpu) {
        SVxImagePlanes planes;
        frame->GetHostPlanes(&planes);
        std::vector<CVxVariant> pointers;
        std::vector<CVxVariant> pitches;
        for (int plane = 0; plane < VxPlaneCountOfPixelFormat(format) && plane < 4; ++plane) {
            // Pointer and pitch of a plane share an index, with four planes at most. The memory
            // belongs to the frame, on which m_frame holds a count as long as this object lives.
            pointers.emplace_back(static_cast<void*>(planes.data[plane]));
            pitches.emplace_back(planes.lineSize[plane]);
        }
        m_properties.defineValue(kPluxPropFramePlanes, kPluxValuePointer, true, -1, pointers);
        defineInts(kPluxPropFramePitches, -1, pitches);
        return;
    }
    // In another render context a GPU frame gets no texture properties, only the general ones
    // above.
    if (m_renderContext != kPluxRenderContextOpenGL)
        return;
    defineInts(kPluxPropFrameTexture, 1, { CVxVariant(int(videoFrameGLTextureName(frame))) });
    const int target = frame->GetProperty("ogl-tex-target").toInt();
    // Left undefined when the frame names no target.
    if (target != 0)
        defineInts(kPluxPropFrameTextureTarget, 1, { CVxVariant(target) });
    // Starts from the frame's own flag, so if the plug-in does not write the property,
    // RenderEffect reads back the row order the output frame came with.
    const bool upsideDown = frame->GetProperty("ogl-tex-upside-down").toBool();
    // The one property the plug-in may change, on its output frame.
    m_properties.defineValue(kPluxPropFrameUpsideDown, kPluxValueInt, false, 1, { CVxVariant(upsideDown ? 1 : 0) });
}
