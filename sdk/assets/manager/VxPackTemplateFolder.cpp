#include "VxPackTemplateFolder_p.h"

#include "CVxDir.h"
#include "CVxDirIterator.h"
#include "CVxFile.h"
#include "CVxFileInfo.h"
#include "CVxMessageLogger.h"
#include "CVxZipWriter.h"
#include "SVxAssetPackageHeader.h"
#include "VxAssetPackageContainer.h"

#include <utility>
#include <vector>

namespace {

constexpr int kPackFailed = -1;

// The inner assets moved into the work folder so far, from where to where, so that a failed
// packing can give them back.
using MoveList = std::vector<std::pair<CVxString, CVxString>>;

bool moveInto(const CVxString& file, const CVxString& folder, MoveList& moved)
{
    const CVxString target = folder + CVxChar('/') + CVxFileInfo(file).fileName();
    if (!CVxDir::mkpath(folder) || !CVxFile::rename(file, target)) {
        CVxMessageLogger().error() << "Failed to move inner asset " << file << " to " << target;
        return false;
    }
    moved.emplace_back(file, target);
    return true;
}

// A folder's files go into the work folder's folder of the name up to the first dot, a loose file
// into the work folder itself. Hidden files stay where they are, as the zip would leave them out.
bool moveInnerAssets(const CVxString& innerAssetFolder, const CVxString& workFolder, MoveList& moved)
{
    CVxDirIterator entries(innerAssetFolder,
        CVxDirIterator::ListDirs | CVxDirIterator::ListFiles | CVxDirIterator::SkipDot | CVxDirIterator::SkipDotDot);
    while (entries.hasNext()) {
        const CVxString entry = entries.next();
        if (!entries.fileInfo().isDir()) {
            if (!moveInto(entry, workFolder, moved))
                return false;
            continue;
        }
        const CVxString folder = workFolder + CVxChar('/') + entries.fileInfo().baseName();
        CVxDirIterator files(entry, CVxDirIterator::ListFiles);
        while (files.hasNext()) {
            if (!moveInto(files.next(), folder, moved))
                return false;
        }
    }
    return true;
}

bool moveBack(const MoveList& moved)
{
    bool all = true;
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
        if (!CVxFile::rename(it->second, it->first)) {
            CVxMessageLogger().error() << "Failed to move inner asset back from " << it->second << " to " << it->first;
            all = false;
        }
    }
    return all;
}

CVxString freeOutputPath(const SVxTemplatePackingJob& job)
{
    const CVxString stem = job.outputFolder + CVxChar('/') + job.outputName;
    CVxString path = stem + job.outputSuffix;
    for (int taken = 1; !job.nameIsUnique && CVxFileInfo::exists(path); ++taken)
        path = stem + CVxChar('_') + CVxString::number(taken) + job.outputSuffix;
    return path;
}

bool zipWorkFolder(const SVxTemplatePackingJob& job)
{
    CVxZipWriter zip(job.zipPath, CVxIODevice::WriteOnly | CVxIODevice::Truncate);
    const bool added = zip.addDirectoryTree(job.workFolder, job.topFolder);
    zip.close();
    if (added && zip.status() == CVxZipWriter::NoError)
        return true;
    CVxMessageLogger().error() << "Failed to zip " << job.workFolder << " into " << job.zipPath;
    return false;
}

} // namespace

int VxPackTemplateFolder(const SVxTemplatePackingJob& job, CVxString& outputFilePath)
{
    outputFilePath = freeOutputPath(job);
    MoveList moved;
    bool packed = job.innerAssetFolder.isEmpty() || moveInnerAssets(job.innerAssetFolder, job.workFolder, moved);
    if (packed)
        packed = zipWorkFolder(job);
    if (packed) {
        SVxAssetPackageHeader header;
        header.packageType = std::uint32_t(job.packageType);
        packed = writeAssetPackageContainer(job.zipPath, outputFilePath, header) == 0;
    }
    // Whatever was moved in belongs to the caller again unless it is in the package now.
    const bool givenBack = packed || moveBack(moved);
    if (givenBack && CVxDir::exists(job.idFolder) && !CVxDir::removeRecursively(job.idFolder))
        CVxMessageLogger().error("Failed to remove asset package directory");
    if (!packed) {
        CVxMessageLogger().error("Failed to pack template");
        return kPackFailed;
    }
    return 0;
}
