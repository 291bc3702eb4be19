#include "CVxDirIterator.h"

#include "CVxDirSearch_p.h"
#include "CVxFileMetaData_p.h"
#include "CVxPathEntry.h"

#include <deque>

namespace {

constexpr int kPermissionFilters
    = CVxDirIterator::WantReadable | CVxDirIterator::WantWritable | CVxDirIterator::WantExecutable;

bool isDotOrDotDot(const CVxString& name)
{
    return name == CVxLatin1String(".") || name == CVxLatin1String("..");
}

} // namespace

class CVxDirIteratorPrivate {
public:
    CVxDirIteratorPrivate(const CVxString& path, int filters, int flags);

    void advance();
    bool passes(const CVxFileInfo& info) const;
    bool wantsWalkInto(const CVxFileInfo& info) const;
    void push(const CVxPathEntry& folder);

    int filters;
    int flags;
    std::deque<CVxDirSearch> searches;
    CVxFileInfo currentFileInfo;
    CVxFileInfo nextFileInfo;
};

CVxDirIteratorPrivate::CVxDirIteratorPrivate(const CVxString& path, int filters, int flags)
    : filters(filters == -1 ? int(CVxDirIterator::ListAll) : filters)
    , flags(flags)
{
    const CVxPathEntry folder(path);
    if (!folder.isEmpty() && !folder.filePath().startsWith(CVxChar(':')))
        push(folder);
    advance();
}

void CVxDirIteratorPrivate::push(const CVxPathEntry& folder)
{
    const bool onlyDirs
        = (filters & (CVxDirIterator::ListDirs | CVxDirIterator::ListDrives)) && !(filters & CVxDirIterator::ListFiles);
    searches.emplace_back(folder, onlyDirs);
}

void CVxDirIteratorPrivate::advance()
{
    CVxPathEntry entry;
    CVxFileMetaData metaData;
    while (!searches.empty()) {
        if (!searches.back().step(entry, metaData)) {
            searches.pop_back();
            continue;
        }
        const CVxFileInfo info(entry, metaData);
        if (wantsWalkInto(info))
            push(entry);
        if (passes(info)) {
            currentFileInfo = nextFileInfo;
            nextFileInfo = info;
            return;
        }
    }
    currentFileInfo = nextFileInfo;
    nextFileInfo = CVxFileInfo();
}

bool CVxDirIteratorPrivate::wantsWalkInto(const CVxFileInfo& info) const
{
    if (!(flags & CVxDirIterator::Recursive) || !info.isDir() || info.isSymLink() || isDotOrDotDot(info.fileName()))
        return false;
    return (filters & (CVxDirIterator::ListHidden | CVxDirIterator::AllDirsPass)) || !info.isHidden();
}

bool CVxDirIteratorPrivate::passes(const CVxFileInfo& info) const
{
    const CVxString name = info.fileName();
    const bool dotOrDotDot = isDotOrDotDot(name);
    if (dotOrDotDot) {
        const bool dot = name.size() == 1;
        if ((dot && (filters & CVxDirIterator::SkipDot)) || (!dot && (filters & CVxDirIterator::SkipDotDot)))
            return false;
    }
    if ((filters & CVxDirIterator::SkipLinks) && info.isSymLink()
        && !((filters & CVxDirIterator::ListSystem) && !info.exists()))
        return false;
    if (!(filters & CVxDirIterator::ListHidden) && !dotOrDotDot && info.isHidden())
        return false;
    if (!(filters & CVxDirIterator::ListSystem)) {
        if (!info.isFile() && !info.isDir() && !info.isSymLink())
            return false;
        if (info.isSymLink() && !info.exists())
            return false;
    }
    if (info.isDir() && !(filters & (CVxDirIterator::ListDirs | CVxDirIterator::AllDirsPass)))
        return false;
    if (info.isFile() && !(filters & CVxDirIterator::ListFiles))
        return false;
    const int wanted = filters & kPermissionFilters;
    if (wanted != 0 && wanted != kPermissionFilters) {
        if (((wanted & CVxDirIterator::WantReadable) && !info.isReadable())
            || ((wanted & CVxDirIterator::WantWritable) && !info.isWritable())
            || ((wanted & CVxDirIterator::WantExecutable) && !info.isExecutable()))
            return false;
    }
    return true;
}

CVxDirIterator::CVxDirIterator(const CVxString& path, int filters, int flags)
    : d(std::make_unique<CVxDirIteratorPrivate>(path, filters, flags))
{
}

CVxDirIterator::~CVxDirIterator() = default;

bool CVxDirIterator::hasNext() const
{
    return !d->searches.empty();
}

CVxString CVxDirIterator::next()
{
    d->advance();
    return d->currentFileInfo.filePath();
}

CVxFileInfo CVxDirIterator::fileInfo() const
{
    return d->currentFileInfo;
}
