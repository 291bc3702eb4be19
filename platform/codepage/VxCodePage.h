#pragma once

// Conversions between the calling thread's local 8-bit encoding and UTF-16. The local encoding is
// the codeset of the thread's locale (its uselocale one, else the process's), read at every call;
// under "C" or "POSIX" that is ASCII. Any thread may call; each keeps its own converters.

enum class EVxCodePageStatus {
    Ok,
    BufferTooSmall, // nothing is lost: `length` tells how much room the whole text needs
    Failed, // the text cannot be converted, or the arguments are wrong
};

struct SVxCodePageResult {
    EVxCodePageStatus status;
    // Ok: units or bytes written. BufferTooSmall: units or bytes the whole text needs. Failed: 0.
    int length;
};

// Decodes `size` local bytes (-1: up to and including the zero byte) into UTF-16 units in machine
// order. `out` may be null with no capacity to ask for the length. A sequence that the encoding
// rejects, or one cut off by the end, fails the whole conversion.
SVxCodePageResult VxLocal8BitToUtf16(const char* bytes, int size, unsigned short* out, int capacity);

// Encodes `size` UTF-16 units into local bytes, without a terminator. `out` may be null with no
// capacity to ask for the length. A character the encoding cannot represent, and an unpaired
// surrogate, becomes the default character '?'.
SVxCodePageResult VxUtf16ToLocal8Bit(const unsigned short* units, int size, char* out, int capacity);
