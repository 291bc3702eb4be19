#include "VxContainedPath.h"

#include "CVxDir.h"
#include "CVxStringList.h"

namespace {

bool isAbsolute(const CVxString& steps)
{
    return steps.startsWith(CVxChar('/')) || steps.startsWith(CVxChar(':'))
        || (steps.size() > 1 && steps.at(1) == CVxChar(':'));
}

bool climbs(const CVxString& steps)
{
    for (const CVxString& step : steps.split(CVxChar('/'))) {
        if (step == CVxString(".."))
            return true;
    }
    return false;
}

} // namespace

bool VxResolveInsideFolder(const CVxString& folder, const CVxString& source, CVxString* resolved)
{
    const CVxString steps = CVxDir::fromNativeSeparators(source);
    const CVxString root = CVxDir::cleanPath(CVxDir::fromNativeSeparators(folder));
    const CVxString joined = CVxDir::cleanPath(root + CVxString("/") + steps);
    if (steps.isEmpty() || isAbsolute(steps) || climbs(steps) || root.isEmpty()
        || !joined.startsWith(root + CVxString("/")))
        return false;
    *resolved = joined;
    return true;
}

bool VxIsContainedPath(const CVxString& path)
{
    const CVxString steps = CVxDir::fromNativeSeparators(path);
    return isAbsolute(steps) && !climbs(steps);
}
