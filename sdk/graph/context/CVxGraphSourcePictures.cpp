/*
 * Turns the source text of a node into a video frame in one of three ways: a leading ":" picks an
 * input frame of the effect, a name ending in .caf picks an animation frame by time, and another
 * name is loaded as a still image. Both kinds of file yield a texture from a cache, which Open
 * wraps as a frame.
 */
#include "CVxGraphSourcePictures.h"

#include "CVxGraphSourceNode.h"
#include "CVxMessageLogger.h"
#include "CVxQelTextureVideoFrameWrapper.h"
#include "QelTextureFormat.h"
#include "VxPackageNames.h"
#include "VxPixelFormat.h"

#include <cmath>

namespace {

constexpr std::uint32_t kGraphSourceImageLimit = 50;
constexpr std::uint32_t kGraphSourceCafFrameLimit = 192;

// The input frame that ":" + a number from 1 names; null for a number the effect lacks.
CVxComPtr<IVxVideoFrame> graphSourceInput(const CVxString& source, IVxVideoFrame* const* inputs, std::uint32_t count)
{
    bool parsed = false;
    const std::int64_t number = source.mid(1).toLongLong(&parsed);
    // With two inputs, ":1" gives inputs[0] and ":2" gives inputs[1], while ":0", ":3" and ":x"
    // give null. The comparison is made in 64 bits, so a large number is not cut down into the
    // valid range.
    if (!parsed || number < 1 || number > std::int64_t(count))
        return nullptr;
    return VxComRetain(inputs[number - 1]);
}

} // namespace

CVxGraphSourcePictures::CVxGraphSourcePictures(IVxVideoEffectResourceManager* hostObject)
    : m_hostObject(VxComRetain(hostObject))
{
}

CVxGraphSourcePictures::~CVxGraphSourcePictures() = default;

bool CVxGraphSourcePictures::Open(const CVxGraphSourceNode& node, const CVxString& prefix, double milliseconds,
    IVxVideoFrame* const* inputs, std::uint32_t inputCount, CVxComPtr<IVxVideoFrame>* out)
{
    out->reset();
    const CVxString& source = node.source();
    if (source.startsWith(CVxChar(':'))) {
        *out = graphSourceInput(source, inputs, inputCount);
        return true;
    }
    // Names come from the description: they may not reach outside the resource folder.
    if (!VxStaysInsidePackage(source)) {
        CVxMessageLogger().warning() << "Failed to read source image file: " << source;
        return false;
    }
    const CVxString path = prefix + source;
    CVxRefPtr<CQelTexture> texture;
    // A success that brings no texture counts as a failure too, because the format is read from
    // the texture next.
    if (!OpenFile(node, path, milliseconds, &texture) || !texture) {
        CVxMessageLogger().warning() << "Failed to read source image file: " << path;
        return false;
    }
    const int format
        = texture->GetFormat() == QelFormatRGBA16F ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8;
    out->reset(new CVxQelTextureVideoFrameWrapper(texture.get(), format, { 1, 1 }, { 1, 1 }, 0));
    return true;
}

void CVxGraphSourcePictures::Clear()
{
    if (m_images)
        m_images->Clear();
    if (m_animations)
        m_animations->Clear();
}

bool CVxGraphSourcePictures::OpenFile(
    const CVxGraphSourceNode& node, const CVxString& path, double milliseconds, CVxRefPtr<CQelTexture>* texture)
{
    if (path.endsWith(CVxLatin1String(".caf"), Vx::IgnoreCase)) {
        if (!m_animations)
            m_animations = std::make_unique<CVxCafTextureCache>(m_hostObject.get(), kGraphSourceCafFrameLimit);
        SVxCafFrameTexture frame;
        // The time is cut to whole milliseconds before it is scaled: 33.9 becomes 33000
        // microseconds, not 33900, so all times within one millisecond ask for the same frame.
        const std::int64_t microseconds = std::int64_t(std::floor(milliseconds)) * 1000;
        if (!m_animations->GetFrameTexture(path, microseconds, node.cafLoopMode(), &frame))
            return false;
        *texture = frame.texture;
        return true;
    }
    if (!m_images)
        m_images = std::make_unique<CVxImageTextureCache>(m_hostObject.get(), kGraphSourceImageLimit);
    return m_images->GetTexture(path, texture, nullptr);
}
