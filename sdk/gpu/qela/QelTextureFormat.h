#pragma once

#include "SQelSize.h"

#include <cstdint>

// Texture and render buffer format codes; a code above QelFormatStencil8 is no format.
enum EQelTextureFormat : std::int32_t {
    QelFormatRGBA8 = 0,
    QelFormatBGRA8 = 1,
    QelFormatR8 = 2,
    QelFormatLuminance8 = 3,
    QelFormatRG8 = 4,
    QelFormatLuminanceAlpha8 = 5,
    QelFormatRGBA16 = 6,
    QelFormatR16 = 7,
    QelFormatRG16 = 8,
    QelFormatRGBA16F = 9,
    QelFormatR16F = 10,
    QelFormatRG16F = 11,
    QelFormatRGBA32F = 12,
    QelFormatR32F = 13,
    QelFormatDepth16 = 14,
    QelFormatDepth24 = 15,
    QelFormatDepth24Stencil8 = 16,
    QelFormatDepth32F = 17,
    QelFormatDepth32FStencil8 = 18,
    QelFormatStencil8 = 19,
};

std::uint32_t QelTextureFormatBytesPerPixel(std::int32_t format);
bool QelFormatHasDepth(std::int32_t format);
bool QelFormatHasStencil(std::int32_t format);

// The size of a mip level: each side halved per level, never below 1.
SQelSize QelMipLevelSize(std::uint32_t level, SQelSize size);
// Levels down to 1 x 1 along the longer side.
std::int32_t QelMipLevelCount(SQelSize size);
