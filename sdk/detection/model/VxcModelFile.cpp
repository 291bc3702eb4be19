/*
 * Reads a whole model file into memory, checking its size before reading any of it.
 */
#include "VxcModelFile.h"

#include "CVxFile.h"
#include "CVxString.h"

bool VxcReadModelFile(const char* path, CVxByteArray* bytes)
{
    if (!path)
        return false;
    CVxFile file(CVxString::fromLocal8Bit(path));
    if (!file.open(CVxIODevice::ReadOnly))
        return false;
    const std::int64_t size = file.size();
    if (size < 0 || static_cast<std::uint64_t>(size) > kVxcMaxModelFileSize) {
        file.close();
        return false;
    }
    *bytes = file.readAll();
    file.close();
    // A short read, say 90 of 100 bytes, returns false but leaves those bytes in the output.
    return bytes->size() == size;
}
