// A plug-in that uses CVxString the way effect plug-ins do, linked without sdk_core.

#include "CVxString.h"
#include "VxExport.h"

#include <algorithm>

// Puts `name` in brackets. Returns 0, or the number of the first check that failed.
extern "C" VX_EXPORT int vxStringPluginFrame(const CVxString& name, CVxString* framed)
{
    const CVxString null;
    if (!null.isNull())
        return 1;
    const CVxString copy = name;
    if (!copy.isSharedWith(name))
        return 2;
    const CVxString raw = CVxString::fromRawData(name.unicode(), name.size());
    if (raw.utf16()[raw.size()] != 0)
        return 3;

    CVxString result(1, CVxChar('['));
    result.reserve(name.size() + 2);
    result.resize(name.size() + 1, CVxChar(' '));
    std::copy(name.begin(), name.end(), result.begin() + 1);
    result[result.size()] = CVxChar(']');
    result.squeeze();
    if (!result.isSimpleText())
        return 4;

    CVxString scratch;
    scratch = CVxChar('x');
    scratch.setUnicode(result.unicode(), result.size());
    scratch.clear();

    *framed = std::move(result);
    return 0;
}
