// Reads arbitrary bytes as a program-binary cache file of a fixed context, from an unterminated
// copy so that a read past the end is caught; a usable file's binary must lie inside it.
#include "QelOglProgramBinaryFile_p.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    const std::vector<char> bytes(data, data + size);
    const CVxByteArray file = CVxByteArray::fromRawData(bytes.data(), int(bytes.size()));
    SQelOglProgramBinaryOrigin current;
    current.contextKind = 1;
    current.vendor = "Mesa";
    current.renderer = "llvmpipe";
    current.version = "4.5";
    SQelOglProgramBinaryPayload payload;
    if (QelCheckOglProgramBinaryFile(file, current, payload) != EQelOglProgramBinaryCheck::Usable)
        return 0;
    const char* end = bytes.data() + bytes.size();
    if (payload.data < bytes.data() || payload.data > end || std::size_t(end - payload.data) < payload.size)
        std::abort();
    return 0;
}
