#pragma once

#include "CVxString.h"

// Turns a downloaded asset package container into an unpacked package folder, in the two steps of
// an installation, below one temporary root (the manager's). A container is a 16-byte header
// ("VXAP", version 1 or 2, payload offset, asset type) and a zip payload: as it is in version 1, in
// version 2 cut into segments listed in a table, some stored substituted (VxAssetPackageSubstitution.h).
// Containers are outside input: sizes are checked against the file, entry paths of the zip must
// stay inside, and a failed step leaves no partial output behind.
//
// The extractor holds only its root. It runs on the asset package worker thread, one step at a time.
class CVxAssetPackageExtractor {
public:
    explicit CVxAssetPackageExtractor(const CVxString& temporaryRoot);

    // temporary root + "/" + the type's folder name.
    CVxString tempAssetPackageDir(int assetType) const;

    // Copies the zip out of the container at packageFilePath into the intermediate file
    // <type folder>/packages/<packageId>.assetpackage, whose path zipPath receives in every case.
    // 0; 7 for a bad container or header; 8 when the header's type is not assetType (a type above
    // 22 counts as 0); 13 when a file or folder cannot be made, opened, read, written or
    // positioned; 14 without memory for the copy. The container itself is never changed.
    int extractAssetPackage(
        const CVxString& packageId, int assetType, const CVxString& packageFilePath, CVxString& zipPath) const;
    // Unzips the intermediate file and leaves the package's top folder, named by packageId in any
    // letter case, as <type folder>/<name found>, whose path folder receives. 0; 6 when the zip
    // cannot be unpacked; 7 when it holds no such folder; 13 when a folder cannot be made or moved.
    // Whatever else the zip held is removed.
    int unpackAssetPackage(
        const CVxString& packageId, int assetType, const CVxString& zipPath, CVxString& folder) const;

private:
    CVxString m_temporaryRoot;
};

// Writes every entry of the zip at zipPath below folder, made when missing. False, logged, when the
// zip is missing, unreadable or empty, or an entry is refused (one that would leave the folder) or
// fails; what was written before a failure stays for the caller to remove.
bool unzipToDirectory(const CVxString& zipPath, const CVxString& folder);
