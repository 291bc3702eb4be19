#pragma once

// Sample formats, numbered like FFmpeg's. Packed formats interleave the channels sample by sample
// in one plane; planar ones give each channel a plane of its own.
enum VxSampleFormat : int {
    VxSampleFormatNone = -1,
    VxSampleFormatU8 = 0, // silence is 128
    VxSampleFormatS16 = 1,
    VxSampleFormatS32 = 2,
    VxSampleFormatFloat = 3,
    VxSampleFormatDouble = 4,
    VxSampleFormatU8Planar = 5,
    VxSampleFormatS16Planar = 6,
    VxSampleFormatS32Planar = 7,
    VxSampleFormatFloatPlanar = 8,
    VxSampleFormatDoublePlanar = 9,
};

// One past the highest code.
constexpr int VxSampleFormatCount = 10;

// Bytes of one sample of one channel; 0 for a code outside 0-9.
int VxBytesPerSample(int format);
// False for the packed formats 0-4; codes outside 0-9 count as planar.
bool VxIsPlanarSampleFormat(int format);
// The packed format of a planar one; any other code unchanged.
int VxPackedSampleFormat(int format);
