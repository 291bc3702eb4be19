#include "VxPackageNames.h"

#include "CVxDir.h"
#include "CVxLatin1String.h"
#include "CVxStringList.h"

namespace {

bool isDotName(const CVxString& name)
{
    return name == CVxLatin1String(".") || name == CVxLatin1String("..");
}

} // namespace

bool VxStaysInsidePackage(const CVxString& name)
{
    const CVxString path = CVxDir::fromNativeSeparators(name);
    if (path.startsWith(CVxChar('/')) || path.contains(CVxChar(0)))
        return false;
    for (const CVxString& segment : path.split(CVxChar('/'))) {
        if (segment == CVxLatin1String(".."))
            return false;
    }
    return true;
}

bool VxIsSingleName(const CVxString& name)
{
    return !name.isEmpty() && !isDotName(name) && !name.contains(CVxChar('/')) && !name.contains(CVxChar('\\'))
        && !name.contains(CVxChar(0));
}
