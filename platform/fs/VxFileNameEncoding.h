#pragma once

// Conversions between the bytes of a file name and UTF-16, lossless for every name the system can
// hold. Names here are bytes, and old cameras and archives leave names that are not UTF-8: valid
// UTF-8 decodes as usual, and each byte that is not part of a valid sequence becomes the lone low
// surrogate U+DC80 + (byte - 0x80), which valid UTF-8 never gives and which encodes back to that
// byte. Any other lone surrogate, which no name decodes to, encodes as '?'. Any thread may call.

#include <cstddef>

// The most bytes one UTF-16 unit encodes to. A byte decodes to one unit at most.
constexpr std::size_t kVxFileNameBytesPerUnit = 3;

// Decodes `size` bytes of a name into `out`, which has room for `size` units; returns the count.
std::size_t VxPlatformFileNameToUtf16(const char* bytes, std::size_t size, unsigned short* out);
// Encodes `size` units into `out`, which has room for kVxFileNameBytesPerUnit × `size` bytes;
// returns the count.
std::size_t VxPlatformFileNameFromUtf16(const unsigned short* units, std::size_t size, char* out);
