// The blit pass: clears, copies and mipmaps of whole textures or their regions.
#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelTexture.h"
#include "CVxMessageLogger.h"
#include "QelTextureFormat.h"

namespace {

bool isPowerOfTwo(std::int32_t side)
{
    return side > 0 && (side & (side - 1)) == 0;
}

} // namespace

void CQelCommandBuffer::BeginBlitPass(std::int32_t argument)
{
    if (!CheckPass(QelNoPass, "BeginBlitPass"))
        return;
    DoBeginBlitPass(argument);
    m_pass = QelBlitPass;
}

void CQelCommandBuffer::EndBlitPass()
{
    if (!CheckPass(QelBlitPass, "EndBlitPass"))
        return;
    DoEndBlitPass();
    m_pass = QelNoPass;
}

void CQelCommandBuffer::ClearTexture(CQelTexture* texture, const float* rgba, std::uint32_t x, std::uint32_t y,
    std::uint32_t width, std::uint32_t height, std::uint32_t face, std::uint32_t level)
{
    if (!CheckPass(QelBlitPass, "ClearTexture") || !rgba || !IsUsable(texture)
        || !texture->HasFaceAndLevel(face, level))
        return;
    if (texture->GetContext() != GetContext()) {
        CVxMessageLogger().error("It's not allowed to clear a texture comes from other thread!");
        return;
    }
    const SQelSize size = QelMipLevelSize(level, texture->GetSize());
    if (std::int64_t(x) >= size.width || std::int64_t(y) >= size.height)
        return;
    if (width == 0)
        width = std::uint32_t(size.width) - x;
    if (height == 0)
        height = std::uint32_t(size.height) - y;
    if (!QelRegionFitsLevel(texture, x, y, width, height, level))
        return;
    m_usedResources.Insert(texture);
    DoClearTexture(texture, rgba, x, y, width, height, face, level);
}

void CQelCommandBuffer::CopyTexture(CQelTexture* source, std::uint32_t sourceFace, std::uint32_t sourceLevel,
    std::uint32_t sourceX, std::uint32_t sourceY, std::uint32_t width, std::uint32_t height, CQelTexture* destination,
    std::uint32_t destinationFace, std::uint32_t destinationLevel, std::uint32_t destinationX,
    std::uint32_t destinationY)
{
    if (!CheckPass(QelBlitPass, "CopyTexture"))
        return;
    if (!IsUsable(source) || !source->HasFaceAndLevel(sourceFace, sourceLevel)
        || !QelRegionFitsLevel(source, sourceX, sourceY, width, height, sourceLevel))
        return;
    if (!IsUsable(destination) || !destination->HasFaceAndLevel(destinationFace, destinationLevel)
        || !QelRegionFitsLevel(destination, destinationX, destinationY, width, height, destinationLevel))
        return;
    if (destination->GetContext() != GetContext()) {
        CVxMessageLogger().error("It's not allowed to copy to a texture comes from other thread!");
        return;
    }
    if (source->GetFormat() != destination->GetFormat()) {
        CVxMessageLogger().warning("It's not allowed to copy textures with different formats!");
        return;
    }
    if (source->GetSampleCount() != destination->GetSampleCount()) {
        CVxMessageLogger().warning("It's not allowed to copy textures with different sample count!");
        return;
    }
    m_usedResources.Insert(source);
    m_usedResources.Insert(destination);
    DoCopyTexture(source, sourceFace, sourceLevel, sourceX, sourceY, width, height, destination, destinationFace,
        destinationLevel, destinationX, destinationY);
}

void CQelCommandBuffer::GenerateMipmap(CQelTexture* texture)
{
    if (!CheckPass(QelBlitPass, "GenerateMipmap") || !IsUsable(texture) || !texture->HasUsage(QelTextureMipmapped))
        return;
    const SQelSize size = texture->GetSize();
    if (!GetContext()->IsFeatureSupported(QelFeatureFullNonPowerOfTwo)
        && (!isPowerOfTwo(size.width) || !isPowerOfTwo(size.height))) {
        CVxMessageLogger().warning("Generating mipmap for NPOT texture is not supported!");
        return;
    }
    if (texture->GetContext() != GetContext()) {
        CVxMessageLogger().error("It's not allowed to generate mipmap for a texture comes from other thread!");
        return;
    }
    m_usedResources.Insert(texture);
    DoGenerateMipmap(texture);
}
