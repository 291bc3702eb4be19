#include "VxContainedPath.h"

#include "CVxDir.h"
#include "CVxFileInfo.h"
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

// The same bound on link chains as the kernel's, so that a loop of links ends.
constexpr int kMaxLinkHops = 40;

// Every link on the way from the file to what it names points into folder.
bool linksStayInside(const CVxString& folder, const CVxString& file)
{
    CVxFileInfo hop(file);
    for (int hops = 0; hop.isSymLink(); ++hops) {
        const CVxString target = CVxDir::cleanPath(hop.symLinkTarget());
        if (hops == kMaxLinkHops || !target.startsWith(folder + CVxString("/")))
            return false;
        hop.setFile(target);
    }
    return true;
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

CVxString VxContainedPackageFile(const CVxString& path)
{
    if (path.isEmpty() || path.contains(CVxChar(char16_t(0))) || !VxIsContainedPath(path))
        return CVxString();
    const CVxFileInfo info(path);
    const CVxString folder = CVxDir::cleanPath(CVxDir::fromNativeSeparators(info.path()));
    CVxString resolved;
    if (!VxResolveInsideFolder(folder, info.fileName(), &resolved) || !linksStayInside(folder, resolved))
        return CVxString();
    return resolved;
}
