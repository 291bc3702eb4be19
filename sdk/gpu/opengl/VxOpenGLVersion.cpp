#include "VxOpenGLVersion.h"

#include "CVxMessageLogger.h"

#include <vector>

namespace {

// A minor part such as "0V@415" is read up to its 'V'.
int minorOfES(const CVxByteArray& part, bool& ok)
{
    const int value = part.toInt(&ok);
    if (ok)
        return value;
    const int v = part.indexOf('V');
    if (v <= 0)
        return 0;
    return part.left(v).toInt(&ok);
}

} // namespace

bool parseOpenGLVersionString(const CVxByteArray& text, int& major, int& minor)
{
    const std::vector<CVxByteArray> words = text.split(' ');
    bool majorRead = false;
    bool minorRead = false;
    if (text.startsWith("OpenGL ES")) {
        const std::vector<CVxByteArray> parts = words.size() >= 3 ? words[2].split('.') : std::vector<CVxByteArray>();
        if (words.size() < 3) {
            CVxMessageLogger().warning("Unrecognised OpenGL ES version");
        } else if (parts.size() < 2) {
            CVxMessageLogger().warning("Unrecognized OpenGL ES version");
        } else {
            major = parts[0].toInt(&majorRead);
            minor = minorOfES(parts[1], minorRead);
        }
    } else {
        const std::vector<CVxByteArray> parts = words[0].split('.');
        if (parts.size() < 2) {
            CVxMessageLogger().warning("Unrecognized OpenGL version");
        } else {
            major = parts[0].toInt(&majorRead);
            minor = parts[1].toInt(&minorRead);
        }
    }
    if (majorRead && minorRead)
        return true;
    CVxMessageLogger().warning("Unrecognized OpenGL version");
    return false;
}
