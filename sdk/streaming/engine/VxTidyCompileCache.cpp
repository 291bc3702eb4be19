#include "VxTidyCompileCache_p.h"

#include "CVxDirIterator.h"
#include "CVxFile.h"
#include "CVxFileInfo.h"
#include "SVxCompileBreakpointInfo.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

namespace {

struct SFileStatus {
    std::int64_t size = 0;
    // Nanoseconds.
    std::int64_t changed = 0;
};

SFileStatus statusOf(const CVxString& path)
{
    struct stat status { };
    if (::stat(path.toUtf8().constData(), &status) != 0)
        return {};
    return { std::int64_t(status.st_size), std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec };
}

// A name the segment files take: digits, one dot, a suffix without dots.
bool isSegmentName(const CVxString& name)
{
    const int dot = name.indexOf(CVxChar('.'));
    if (dot <= 0 || dot == name.size() - 1 || name.indexOf(CVxChar('.'), dot + 1) >= 0)
        return false;
    for (int i = 0; i < dot; ++i) {
        const unsigned short unit = name.at(i).unicode();
        if (unit < '0' || unit > '9')
            return false;
    }
    return true;
}

struct SExport {
    CVxString sidePath;
    SFileStatus side;
    std::vector<CVxString> segments;
    std::int64_t size = 0;
};

} // namespace

void VxRemoveCompileSegments(const SVxCompileBreakpointInfo& record, const CVxString& folder, const CVxString& sidePath)
{
    const CVxString absoluteFolder = CVxFileInfo(folder).absoluteFilePath();
    for (const CVxString& path : record.cacheFileArray) {
        // A record names its own segments only; anything else it lists is not ours to delete.
        const CVxFileInfo info(path);
        if (info.absolutePath() == absoluteFolder && isSegmentName(info.fileName()))
            CVxFile::remove(path);
    }
    CVxFile::remove(sidePath);
}

void VxTidyCompileCacheFolder(const CVxString& folder, const CVxString& keptSidePath, std::int64_t limit)
{
    const CVxString absoluteFolder = CVxFileInfo(folder).absoluteFilePath();
    const CVxString kept = CVxFileInfo(keptSidePath).absoluteFilePath();
    std::vector<SExport> exports;
    std::set<CVxString> listed;
    std::vector<CVxString> segments;
    std::int64_t total = 0;
    CVxDirIterator it(folder, CVxDirIterator::ListFiles | CVxDirIterator::SkipDot | CVxDirIterator::SkipDotDot);
    while (it.hasNext()) {
        const CVxString path = it.next();
        const CVxString name = it.fileInfo().fileName();
        if (isSegmentName(name) && it.fileInfo().suffix() != CVxLatin1String("json")) {
            segments.push_back(CVxFileInfo(path).absoluteFilePath());
            continue;
        }
        SVxCompileBreakpointInfo record;
        if (it.fileInfo().suffix() != CVxLatin1String("json") || !VxReadCompileBreakpointInfo(path, &record))
            continue;
        SExport entry { CVxFileInfo(path).absoluteFilePath(), statusOf(path), {}, 0 };
        entry.size = entry.side.size;
        for (const CVxString& segment : record.cacheFileArray) {
            const CVxFileInfo info(segment);
            if (info.absolutePath() != absoluteFolder || !isSegmentName(info.fileName()))
                continue;
            const CVxString absolute = info.absoluteFilePath();
            if (!listed.insert(absolute).second)
                continue;
            entry.segments.push_back(absolute);
            entry.size += statusOf(absolute).size;
        }
        total += entry.size;
        exports.push_back(std::move(entry));
    }
    for (const CVxString& segment : segments) {
        if (!listed.count(segment))
            CVxFile::remove(segment);
    }
    std::sort(exports.begin(), exports.end(), [](const SExport& a, const SExport& b) {
        return std::tie(a.side.changed, a.sidePath) < std::tie(b.side.changed, b.sidePath);
    });
    for (const SExport& entry : exports) {
        if (total <= limit)
            break;
        if (entry.sidePath == kept)
            continue;
        for (const CVxString& segment : entry.segments)
            CVxFile::remove(segment);
        CVxFile::remove(entry.sidePath);
        total -= entry.size;
    }
}
