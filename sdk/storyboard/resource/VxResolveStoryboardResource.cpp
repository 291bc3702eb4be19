/*
 * Turns a resource name into a path in stages: the name is first checked as text, then joined with
 * its folder and tried as written, then looked for in the directory listings without case. The
 * check comes before any file system call, so a refused name is never looked up.
 */
#include "VxResolveStoryboardResource.h"

#include "CVxDir.h"
#include "CVxDirIterator.h"
#include "CVxFileInfo.h"
#include "CVxMessageLogger.h"
#include "CVxStringList.h"

namespace {

bool leavesFolder(const CVxString& name, bool allowsAbsolutePaths)
{
    // This holds even where absolute paths are allowed, because file calls that take C strings
    // would end the name at the zero.
    if (name.contains(CVxChar(0)))
        return true;
    if (name.startsWith(CVxChar('/')))
        return !allowsAbsolutePaths;
    // Whole segments are compared: "a..b/c" passes, while "a/../b" is refused although it would
    // end inside the folder.
    for (const CVxString& segment : name.split(CVxChar('/'))) {
        if (segment == CVxLatin1String(".."))
            return !allowsAbsolutePaths;
    }
    return false;
}

CVxString joined(const CVxString& folder, const CVxString& name)
{
    // An empty folder must not gain a slash, or "a.png" would become the absolute "/a.png".
    if (folder.isEmpty() || folder.endsWith(CVxChar('/')))
        return folder + name;
    return folder + CVxChar('/') + name;
}

// The entry of folder whose name equals segment without regard to case; empty when none does.
CVxString entryWithoutCase(const CVxString& folder, const CVxString& segment)
{
    CVxDirIterator entries(folder.isEmpty() ? CVxString(".") : folder,
        CVxDirIterator::ListAll | CVxDirIterator::ListHidden | CVxDirIterator::SkipDot | CVxDirIterator::SkipDotDot);
    while (entries.hasNext()) {
        const CVxString path = entries.next();
        const CVxString entry = CVxFileInfo(path).fileName();
        // Of several entries that differ only in case, the first one listed wins.
        if (entry.compare(segment, Vx::IgnoreCase) == 0)
            return entry;
    }
    return CVxString();
}

// The path of name inside folder matched segment by segment without case; empty when a segment
// has no match.
CVxString matchWithoutCase(const CVxString& folder, const CVxString& name)
{
    CVxString path = folder;
    for (const CVxString& segment : name.split(CVxChar('/'), CVxString::DropEmpty)) {
        const CVxString entry = entryWithoutCase(path, segment);
        if (entry.isEmpty())
            return CVxString();
        path = joined(path, entry);
    }
    return path;
}

} // namespace

CVxString VxResolveStoryboardResource(const SVxStoryboardResourceFolder& folder, const CVxString& written)
{
    if (written.isEmpty())
        return CVxString();
    const CVxString name = CVxDir::fromNativeSeparators(written);
    if (leavesFolder(name, folder.allowsAbsolutePaths)) {
        CVxMessageLogger().error() << "Refused the resource name " << written << ", which leaves its folder "
                                   << folder.folder;
        return CVxString();
    }
    if (name.startsWith(CVxChar('/')))
        return name;
    const CVxString path = joined(folder.folder, name);
    if (CVxFileInfo::exists(path))
        return path;
    // The listing skips "..", so a name with that segment finds no match here and keeps its joined
    // path.
    const CVxString matched = matchWithoutCase(folder.folder, name);
    if (matched.isEmpty())
        return path;
    CVxMessageLogger().warning() << "Resource " << written << " found as " << matched;
    return matched;
}
