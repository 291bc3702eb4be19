#pragma once

// The SDK's pixel format codes, numbered as frames, layouts and converters exchange them. Plane
// layouts are in SVxImagePlanes.h; 13 and 14 exist only as GPU textures.
enum VxPixelFormat : int {
    VxPixelFormatNone = -1,
    VxPixelFormatYUV420P = 0,
    VxPixelFormatYUYV422 = 1,
    VxPixelFormatYUV422P = 2,
    VxPixelFormatUYVY422 = 3,
    VxPixelFormatNV12 = 4,
    VxPixelFormatNV21 = 5,
    VxPixelFormatYUVA420P = 6,
    VxPixelFormatGRAY8 = 7,
    VxPixelFormatRGB24 = 8,
    VxPixelFormatBGR24 = 9,
    VxPixelFormatARGB = 10,
    VxPixelFormatRGBA = 11,
    VxPixelFormatBGRA = 12,
    VxPixelFormatTextureRGBA8 = 13,
    VxPixelFormatTextureRGBA16F = 14,
    VxPixelFormatYUV420P10LE = 15,
    VxPixelFormatYUV422P10LE = 16,
    VxPixelFormatP010LE = 17,
};

// One past the highest code.
constexpr int VxPixelFormatCount = 18;
