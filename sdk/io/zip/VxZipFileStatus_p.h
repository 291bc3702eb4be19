#pragma once

#include "CVxFileDevice.h"

// The status that a zip reader or writer (Zip) reports when its archive file fails with error. The
// two report the same failures but for the transfer in their own direction: transferError is the
// file error of that direction (reading or writing), reported as transferStatus.
template <typename Zip>
typename Zip::Status VxZipFileStatus(
    CVxFileDevice::FileError error, CVxFileDevice::FileError transferError, typename Zip::Status transferStatus)
{
    if (error == transferError)
        return transferStatus;
    switch (error) {
    case CVxFileDevice::OpenError:
        return Zip::FileOpenError;
    case CVxFileDevice::PermissionsError:
        return Zip::FilePermissionsError;
    default:
        return Zip::FileError;
    }
}
