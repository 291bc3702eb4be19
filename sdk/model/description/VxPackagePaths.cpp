/*
 * Works out package paths on text alone. The list function passes its items one by one to
 * VxPrefixPackagePath, which has VxPathStaysInsideRoot judge the cleaned path before it adds the
 * prefix. A null string marks a refused path.
 */
#include "VxPackagePaths.h"

#include "CVxDir.h"
#include "CVxMessageLogger.h"
#include "CVxStringRef.h"

CVxString VxPackageRelativePath(const CVxString& folder, const CVxString& root)
{
    const CVxChar slash('/');
    // Roots "/a/b" and "/a/b/" both cut at 5, so folder "/a/b/c" gives "c", then "c/".
    CVxString relative = folder.mid(root.endsWith(slash) ? root.size() : root.size() + 1);
    if (!relative.endsWith(slash))
        relative += slash;
    return relative;
}

bool VxPathStaysInsideRoot(const CVxString& path, const CVxString& root)
{
    const CVxString cleanRoot = CVxDir::cleanPath(root);
    // An empty root would become "/" below and let every absolute path pass.
    if (cleanRoot.isEmpty())
        return false;
    // The closing separator keeps out siblings: "/a/bc" does not start with "/a/b/".
    const CVxString below = cleanRoot.endsWith(CVxChar('/')) ? cleanRoot : cleanRoot + CVxChar('/');
    return CVxDir::cleanPath(path).startsWith(below);
}

CVxString VxPrefixPackagePath(const CVxStringRef& path, const SVxPackagePaths& paths)
{
    const CVxString name = path.toString();
    // The check resolves the name from the package folder, while the result uses the prefix.
    if (!VxPathStaysInsideRoot(paths.folder + CVxChar('/') + name, paths.root)) {
        CVxMessageLogger().error() << "Package resource outside the asset packages: " << name;
        return CVxString();
    }
    return paths.prefix + name;
}

CVxString VxPrefixPathList(const CVxString& list, const SVxPackagePaths& paths)
{
    if (list.isEmpty())
        return CVxString::fromLatin1("");
    CVxString joined = CVxString::fromLatin1("");
    bool first = true;
    for (const CVxStringRef& item : list.splitRef(CVxChar(','))) {
        const CVxString prefixed = VxPrefixPackagePath(item.trimmed(), paths);
        // Skipped before the comma is written, so a refused item leaves no gap: "a,x,b" with x
        // refused and prefix "p/" gives "p/a,p/b".
        if (prefixed.isNull())
            continue;
        if (!first)
            joined += CVxChar(',');
        joined += prefixed;
        first = false;
    }
    return joined;
}
