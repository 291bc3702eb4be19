#include "SQelOglCapabilities.h"

#include "CQelContext.h"
#include "QelTextureFormat.h"

bool SQelOglCapabilities::IsFeatureSupported(std::int32_t feature) const
{
    switch (feature) {
    case 1:
    case 2:
        return HasB(QelOglRenderToMipLevels);
    case 3:
        return HasA(QelOglHalfFloatRendering);
    case 4:
        return HasA(QelOglFloatRendering);
    case 5:
        return HasA(QelOglMultisampledTextures);
    case 6:
        return (multisampleKinds & (QelOglMultisampleCore | QelOglMultisampleEXT)) != 0;
    case 7:
        return (multisampleKinds & QelOglMultisampleRenderToTexture) != 0;
    case QelFeatureDesktopGL:
        return !IsES();
    case QelFeatureInstancing:
    case 10:
        return HasA(QelOglInstancedAttributes);
    case 11:
        return HasA(QelOglPrimitiveRestartFixedIndex);
    case 12:
    case 13:
    case 18:
    case 21:
        return true;
    case QelFeatureFullNonPowerOfTwo:
        return HasA(QelOglFullNonPowerOfTwo);
    case 15:
        return HasA(QelOglElementIndexUint);
    case QelFeatureComputeShaders:
    case 27:
        return HasA(QelOglCompute);
    case 17:
        return !IsCoreProfile();
    case QelFeatureBaseVertex:
        return HasA(QelOglBaseVertex);
    case 22:
        return HasB(QelOglVersion3Api);
    case 23:
        return HasB(QelOglIntegerAttributes);
    case 24:
        return HasB(QelOglStandardDerivatives);
    case 26:
        return HasA(QelOglUniformBuffers);
    case 28:
        return HasB(QelOglBlendMinMax);
    case 29:
        return HasB(QelOglDesktop33Api);
    case 30:
        return HasB(QelOglShaderTextureLod);
    case 31:
        return HasB(QelOglVertexTextureFetch);
    case 32:
        return major >= 3;
    case 33:
        return HasA(QelOglDepthTextures);
    default:
        return false;
    }
}

std::int32_t SQelOglCapabilities::GetLimit(std::int32_t limit) const
{
    switch (limit) {
    case QelLimitMaxTextureSize:
        return maxTextureSize;
    case QelLimitMaxFragmentTextureUnits:
        return maxFragmentTextureUnits;
    case QelLimitMaxColorAttachments:
        return maxColorAttachments;
    case QelLimitMaxSamples:
        return maxSamples;
    case QelLimitMaxComputeWorkGroupCount:
        return maxComputeWorkGroupCount;
    case QelLimitMaxComputeWorkGroupInvocations:
        return maxComputeWorkGroupInvocations;
    case QelLimitMaxComputeWorkGroupSizeX:
    case QelLimitMaxComputeWorkGroupSizeY:
    case QelLimitMaxComputeWorkGroupSizeZ:
        return maxComputeWorkGroupSize[limit - QelLimitMaxComputeWorkGroupSizeX];
    default:
        return 0;
    }
}

bool SQelOglCapabilities::IsTextureFormatSupported(std::int32_t format) const
{
    switch (format) {
    case QelFormatRGBA8:
        return true;
    case QelFormatBGRA8:
        return HasA(QelOglBGRATextures);
    case QelFormatR8:
    case QelFormatRG8:
        return HasA(QelOglRGTextures);
    case QelFormatLuminance8:
    case QelFormatLuminanceAlpha8:
        return IsES() || HasB(QelOglTextureSwizzleClass);
    case QelFormatRGBA16:
        return HasA(QelOglRGBA16Textures);
    case QelFormatR16:
        return HasA(QelOglR16Textures);
    case QelFormatRG16:
        return HasA(QelOglRG16Textures);
    case QelFormatRGBA16F:
    case QelFormatR16F:
    case QelFormatRG16F:
        return HasA(QelOglHalfFloatTextures);
    case QelFormatRGBA32F:
    case QelFormatR32F:
        return HasA(QelOglFloatTextures);
    case QelFormatDepth16:
        return HasA(QelOglDepthTextures);
    case QelFormatDepth24:
        return HasA(QelOglDepthTextures | QelOglDepth24);
    case QelFormatDepth24Stencil8:
        return HasA(QelOglDepthTextures | QelOglPackedDepthStencil | QelOglDepth24);
    case QelFormatDepth32F:
        return HasA(QelOglDepthTextures) && major >= 3;
    case QelFormatDepth32FStencil8:
        return HasA(QelOglDepthTextures | QelOglDepth32FStencil8);
    case QelFormatStencil8:
        return HasA(QelOglStencilTextures);
    default:
        return false;
    }
}

bool SQelOglCapabilities::IsRenderBufferFormatSupported(std::int32_t format) const
{
    switch (format) {
    case QelFormatDepth16:
    case QelFormatStencil8:
        return true;
    case QelFormatDepth24:
    case QelFormatDepth24Stencil8:
        return HasA(QelOglDepth24);
    case QelFormatDepth32F:
    case QelFormatDepth32FStencil8:
        return major >= 3;
    default:
        return false;
    }
}

bool SQelOglCapabilities::IsAdvancedBlendModeSupported(std::int32_t mode, bool* coherent) const
{
    if (coherent)
        *coherent = false;
    if (mode < 0 || mode > 19)
        return false;
    const bool coherentBlending = HasB(QelOglAdvancedBlendCoherent);
    // Modes 10 to 15 exist only in the NVIDIA extension.
    if (mode >= 10 && mode <= 15) {
        if (!HasB(QelOglAdvancedBlendNV))
            return false;
        if (coherent)
            *coherent = coherentBlending;
        return true;
    }
    if (coherentBlending) {
        if (coherent)
            *coherent = true;
        return true;
    }
    return HasB(QelOglAdvancedBlend);
}
