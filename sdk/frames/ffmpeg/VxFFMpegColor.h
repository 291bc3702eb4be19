#pragma once

struct AVDynamicHDRPlus;
struct AVMasteringDisplayMetadata;

// The SDK's colour vocabulary over FFmpeg's codes (AVColorPrimaries, AVColorSpace,
// AVColorTransferCharacteristic), shared by the readers, the frame conversions and the encoders.

// True for BT.2020 primaries.
bool VxIsBt2020Primaries(int colorPrimaries);
// The SDK's colour matrix: 1 BT.601 (BT.470BG, SMPTE 170M, SMPTE 240M), 2 BT.2020, else 0 BT.709.
int VxColorSpaceFromAVMatrix(int matrixCoefficients);
// 1 PQ (SMPTE ST 2084), 2 HLG (ARIB STD-B67), else 0 SDR.
int VxHdrTransferFromAV(int transferCharacteristic);

// BT.2020 primaries, D65 white point and the given luminances (nits); the presence flags are left to
// the caller. Null arguments do nothing.
void VxFillBt2020MasteringDisplay(
    const float* maxLuminance, const float* minLuminance, AVMasteringDisplayMetadata* out);

// Copies the entries of an HDR10+ record that are in use (windows, percentiles, anchors, the peak
// luminance matrices); the rest of the destination is cleared.
void VxCopyDynamicHdrPlus(const AVDynamicHDRPlus& source, AVDynamicHDRPlus* destination);
