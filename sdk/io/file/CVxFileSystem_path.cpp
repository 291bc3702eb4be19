#include "CVxFileSystem_p.h"

#include "CVxDir.h"

namespace {

// The kernel reads a run of leading '/' as one, while cleanPath keeps "//server/" as a network
// prefix: the full path of "//a/../b" is "/b" here.
CVxString withSingleLeadingSeparator(const CVxString& absolutePath)
{
    int run = 0;
    while (run < absolutePath.size() && absolutePath.at(run) == '/')
        ++run;
    return run > 1 ? absolutePath.mid(run - 1) : absolutePath;
}

CVxString fromCurrentFolder(const CVxString& relativePath)
{
    CVxString folder = CVxDir::currentPath();
    if (folder.isEmpty())
        return CVxString();
    // The root folder already ends with its separator; another one would make a network path.
    if (!folder.endsWith(CVxChar('/')))
        folder += CVxChar('/');
    return CVxDir::cleanPath(folder + relativePath);
}

} // namespace

CVxString CVxFileSystem::fullPathName(const CVxString& path)
{
    if (path.isEmpty())
        return CVxString();
    if (CVxPathEntry(path).isAbsolute())
        return CVxDir::cleanPath(withSingleLeadingSeparator(CVxDir::fromNativeSeparators(path)));
    return fromCurrentFolder(path);
}

CVxPathEntry CVxFileSystem::absoluteEntry(const CVxPathEntry& entry)
{
    if (entry.isAbsolute() && entry.isClean())
        return entry;
    const CVxString filePath = entry.filePath();
    const CVxString absolute = entry.isAbsolute() ? fullPathName(filePath) : fromCurrentFolder(filePath);
    // Without a readable current folder a path stays as given rather than turning into one from "/".
    return absolute.isEmpty() ? entry : CVxPathEntry(absolute, CVxPathEntry::InternalForm);
}
