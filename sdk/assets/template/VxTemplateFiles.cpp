/*
 * Turns a file name written in a template into a path on disk. The name is checked first, then
 * tried as written, and the slower search that ignores case runs when that path does not exist.
 * The web footage test is separate and looks at the start of the text alone.
 */
#include "VxTemplateFiles.h"

#include "CVxDir.h"
#include "CVxDirIterator.h"
#include "CVxFileInfo.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "CVxStringList.h"
#include "VxPackageNames.h"

namespace {

// The entry of folder whose name matches name without case; empty when none does.
CVxString entryIgnoringCase(const CVxString& folder, const CVxString& name)
{
    // Hidden entries are listed too, so a name such as ".Data" can be matched. With several
    // matches, the first one the iterator gives is taken.
    CVxDirIterator it(folder, CVxDirIterator::ListAll | CVxDirIterator::ListHidden | CVxDirIterator::SkipDot
            | CVxDirIterator::SkipDotDot);
    while (it.hasNext()) {
        const CVxString path = it.next();
        if (it.fileInfo().fileName().compare(name, Vx::IgnoreCase) == 0)
            return path;
    }
    return CVxString();
}

// Corrects the path one segment at a time, because a folder in the middle may differ in case as
// well. For "Img/A.png", when "Img" is missing but "img" exists, the search for "A.png" goes on
// inside "img".
CVxString pathIgnoringCase(const CVxString& folder, const CVxString& relative)
{
    CVxString path = folder;
    if (path.endsWith(CVxChar('/')))
        path.chop(1);
    for (const CVxString& segment : relative.split(CVxChar('/'), CVxString::DropEmpty)) {
        if (segment == CVxLatin1String("."))
            continue;
        const CVxString exact = path + CVxChar('/') + segment;
        // A segment that exists as written is preferred, so the folder is listed for the others
        // alone.
        path = CVxFileInfo::exists(exact) ? exact : entryIgnoringCase(path, segment);
        if (path.isEmpty())
            return CVxString();
    }
    return path;
}

} // namespace

CVxString VxResolveTemplateFile(const CVxString& folder, const CVxString& name)
{
    // Must come before the join below, since the result is used to open files.
    if (!VxStaysInsidePackage(name)) {
        CVxMessageLogger().error() << "Template file name leaves the template folder: " << name;
        return CVxString();
    }
    const CVxString relative = CVxDir::fromNativeSeparators(name);
    const CVxString exact = folder + relative;
    if (CVxFileInfo::exists(exact))
        return exact;
    const CVxString found = pathIgnoringCase(folder, relative);
    if (found.isEmpty())
        return exact;
    CVxMessageLogger().warning() << "Template file " << name << " found in another case: " << found;
    return found;
}

bool VxIsWebFootage(const CVxString& name)
{
    return name.startsWith(CVxLatin1String("http://"), Vx::IgnoreCase)
        || name.startsWith(CVxLatin1String("https://"), Vx::IgnoreCase);
}
