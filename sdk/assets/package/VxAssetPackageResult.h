#pragma once

// The small result codes of the asset package manager, its worker and the package loads, which the
// installation callback hands to the application. They are not the SDK's 0x86666000 codes.
enum EVxAssetPackageResult : int {
    VxAssetPackageOk = 0,
    VxAssetPackageNoId = 1,
    VxAssetPackageAlreadyInstalled = 2,
    VxAssetPackageStarted = 3,
    VxAssetPackageNotFound = 4,
    VxAssetPackageBusy = 5,
    VxAssetPackageUnzipFailed = 6,
    // A bad container or header, a missing package folder, or meta data without a valid uuid.
    VxAssetPackageBadData = 7,
    // A type out of range or of another package, or a meta file that cannot be opened.
    VxAssetPackageWrongType = 8,
    // The meta data name another package or are otherwise refused.
    VxAssetPackageMetaRefused = 10,
    VxAssetPackageSdkTooOld = 11,
    // A file or folder could not be made, opened, read, written, positioned or moved.
    VxAssetPackageFileError = 13,
    // No worker thread, or no memory for the copy buffer.
    VxAssetPackageNoResources = 14,
};
