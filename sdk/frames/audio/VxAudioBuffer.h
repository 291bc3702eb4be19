#pragma once

#include "SVxAudioPlanes.h"

#include <cstdint>

// Sizing, laying out and filling audio buffers. A plane holds whole samples of the format, its
// size rounded up to 32 bytes so that every plane of a 64-byte aligned buffer starts 32-byte
// aligned. These never fail: on arguments that describe no samples they do nothing.

// Bytes of a buffer for count samples of each of the channels; writes the plane size to *lineSize
// unless it is null. 0 (and a plane size of 0) when the channels or count are negative or a plane
// would not fit a 32-bit size.
std::int64_t VxAudioBufferSize(int channels, int count, int format, int* lineSize);

// Clears the record and lays it over buffer: plane 0 for a packed format, one plane per channel
// up to eight for a planar one. A null buffer leaves the planes null and sets only the line size.
void VxLayoutAudioPlanes(SVxAudioPlanes* planes, std::uint8_t* buffer, int channels, int count, int format);

// Copies count samples of each channel from the source offset of every plane to the target offset,
// offsets and count in samples per channel. Planar formats copy min(channels, 8) planes, skipping
// planes missing on either side. Nothing happens for null records, a count or channel count of 0
// or below, or a negative offset. The two ranges must not overlap.
void VxCopyAudioSamples(const SVxAudioPlanes* source, const SVxAudioPlanes* target, int sourceOffset, int targetOffset,
    int count, int channels, int format);

// Writes silence over count samples of each channel from offset: byte 128 for the unsigned 8-bit
// formats, 0 for the others. Addressed and guarded as VxCopyAudioSamples.
void VxFillAudioSilence(const SVxAudioPlanes* planes, int offset, int count, int channels, int format);
