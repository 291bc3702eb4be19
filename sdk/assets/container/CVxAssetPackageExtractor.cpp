#include "CVxAssetPackageExtractor.h"

#include "CVxDir.h"
#include "CVxDirIterator.h"
#include "CVxFile.h"
#include "CVxFileInfo.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "CVxZipReader.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"
#include "VxMakePath.h"
#include "VxPackageNames.h"

namespace {

void removeOldFolder(const CVxString& folder)
{
    if (CVxFileInfo::exists(folder) && !CVxDir::removeRecursively(folder))
        CVxMessageLogger().error() << "Failed to remove directory " << folder;
}

// The name of the folder in parent that is named packageId: spelt exactly, or else the first in
// any letter case. Empty when there is none.
CVxString findPackageFolder(const CVxString& parent, const CVxString& packageId)
{
    CVxString found;
    CVxDirIterator it(parent,
        CVxDirIterator::ListDirs | CVxDirIterator::SkipLinks | CVxDirIterator::ListHidden | CVxDirIterator::SkipDot
            | CVxDirIterator::SkipDotDot);
    while (it.hasNext()) {
        it.next();
        const CVxString name = it.fileInfo().fileName();
        if (name == packageId)
            return name;
        if (found.isEmpty() && name.compare(packageId, Vx::IgnoreCase) == 0)
            found = name;
    }
    return found;
}

// Unzips into staging and moves the package's folder out of it to dir; folder names the result.
int unpackThroughStaging(const CVxString& zipPath, const CVxString& staging, const CVxString& packageId,
    const CVxString& dir, CVxString& folder)
{
    if (!unzipToDirectory(zipPath, staging)) {
        CVxMessageLogger().error() << "Failed to extract " << zipPath << " to " << dir;
        return VxAssetPackageUnzipFailed;
    }
    const CVxString name = findPackageFolder(staging, packageId);
    if (name.isEmpty()) {
        CVxMessageLogger().error() << "Failed to find directory " << folder;
        return VxAssetPackageBadData;
    }
    folder = dir + CVxChar('/') + name;
    if (name != packageId)
        removeOldFolder(folder);
    const CVxString unpacked = staging + CVxChar('/') + name;
    if (!CVxFile::rename(unpacked, folder)) {
        CVxMessageLogger().error() << "Failed to move " << unpacked << " to " << folder;
        return VxAssetPackageFileError;
    }
    return VxAssetPackageOk;
}

} // namespace

CVxAssetPackageExtractor::CVxAssetPackageExtractor(const CVxString& temporaryRoot)
    : m_temporaryRoot(temporaryRoot)
{
}

CVxString CVxAssetPackageExtractor::tempAssetPackageDir(int assetType) const
{
    return m_temporaryRoot + CVxChar('/') + assetTypeName(assetType);
}

int CVxAssetPackageExtractor::unpackAssetPackage(
    const CVxString& packageId, int assetType, const CVxString& zipPath, CVxString& folder) const
{
    const CVxString dir = tempAssetPackageDir(assetType);
    folder = dir + CVxChar('/') + packageId;
    if (!VxIsSingleName(packageId)) {
        CVxMessageLogger().error() << "Invalid asset package id " << packageId;
        return VxAssetPackageBadData;
    }
    if (!VxMakeDir(dir))
        return VxAssetPackageFileError;
    removeOldFolder(folder);

    // The zip goes into a folder of its own, so that whatever it holds besides the package, and
    // whatever a failure leaves, goes with that folder.
    const CVxString staging = folder + CVxLatin1String(".unpacking");
    removeOldFolder(staging);
    const int result = unpackThroughStaging(zipPath, staging, packageId, dir, folder);
    removeOldFolder(staging);
    return result;
}

bool unzipToDirectory(const CVxString& zipPath, const CVxString& folder)
{
    CVxString destination = folder;
    if (!destination.endsWith(CVxChar('/')) && !destination.endsWith(CVxChar('\\')))
        destination += CVxChar('/');
    const CVxMessageLogger log;
    if (!CVxDir::exists(destination) && !CVxDir::mkpath(destination)) {
        log.error() << "Failed to make directory " << destination;
        return false;
    }
    if (!CVxFile::exists(zipPath)) {
        log.error() << "zip file doesn't exist:" << zipPath;
        return false;
    }
    CVxZipReader reader(zipPath);
    if (reader.status() != CVxZipReader::NoError) {
        log.error() << "zip file is not readable:" << zipPath;
        return false;
    }
    // The reader takes what is no zip for an archive without entries; neither holds a package.
    if (reader.fileInfoList().empty() || !reader.extractAll(destination)) {
        log.error() << "Failed to decompress:" << zipPath;
        return false;
    }
    return true;
}
