/*
 * Reads a whole model file into memory for the record parsers; bytes is left untouched when the
 * file does not open.
 */
#include "VxModelFileBytes.h"

#include "CVxFile.h"
#include "CVxMessageLogger.h"

bool VxReadModelFileBytes(const CVxString& path, CVxByteArray& bytes)
{
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error() << "Failed to open file: " << path << " due to: " << file.errorString();
        return false;
    }
    bytes = file.readAll();
    file.close();
    return true;
}
