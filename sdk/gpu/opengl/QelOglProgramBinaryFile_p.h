#pragma once

#include "CVxByteArray.h"

#include <cstddef>
#include <cstdint>

// The context a cached program binary was written on. A binary is handed back to the driver only
// on a context of the same kind and with the same three driver strings.
struct SQelOglProgramBinaryOrigin {
    // Bit 1: OpenGL ES; bit 0: core profile.
    std::uint32_t contextKind = 0;
    CVxByteArray vendor;
    CVxByteArray renderer;
    CVxByteArray version;
};

// The name of a key's file. Software renderers (QelRendererNameIsSoftware) build their binaries for
// the number of processors the process may run on and refuse them under another count, so each
// count keeps a file of its own: the key, a dot and the count; other renderers use the bare key.
CVxByteArray QelOglProgramBinaryFileName(const CVxByteArray& key, const CVxByteArray& renderer, int processors);

// Context kind bits of a context.
std::uint32_t QelOglProgramBinaryContextKind(bool openGLES, bool coreProfile);

// The bytes of the first three header fields (magic, version, identity), which say whether a file
// is a cache file at all.
constexpr std::size_t kQelOglProgramBinaryFirstFields = 12;

enum class EQelOglProgramBinaryCheck {
    Usable,
    // Shorter than the first three header fields.
    TooSmall,
    WrongMagic,
    // Another format, context or driver, or a file that ends before its binary does.
    Mismatch,
};

// Where the driver's binary lies in a checked file; data points into that file's bytes.
struct SQelOglProgramBinaryPayload {
    std::uint32_t format = 0;
    const char* data = nullptr;
    std::uint32_t size = 0;
};

// Checks a cache file against the current context, in the order the header is laid out, and finds
// its binary. Every length is checked against the bytes present.
EQelOglProgramBinaryCheck QelCheckOglProgramBinaryFile(
    const CVxByteArray& file, const SQelOglProgramBinaryOrigin& current, SQelOglProgramBinaryPayload& payload);

// A whole cache file for a binary of binarySize bytes, with the binary format 0 and zero bytes for
// the binary: the caller has the driver write them at QelOglProgramBinaryOffset and then stores the
// format. All integers are 32-bit little-endian, the strings have no terminator, and the binary
// starts at the next multiple of 4 after the header.
CVxByteArray QelMakeOglProgramBinaryFile(const SQelOglProgramBinaryOrigin& origin, std::uint32_t binarySize);
std::size_t QelOglProgramBinaryOffset(const SQelOglProgramBinaryOrigin& origin);
void QelStoreOglProgramBinaryFormat(CVxByteArray& file, const SQelOglProgramBinaryOrigin& origin, std::uint32_t format);
