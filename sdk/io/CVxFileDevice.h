#pragma once

#include "CVxIODevice.h"

// The base of the devices over files. Its error codes are shared with the file engines, which report
// them and which the device passes on.
class CVxFileDevice : public CVxIODevice {
public:
    // The numbering has gaps: no operation reports 3, 6, 7 or 14.
    enum FileError {
        NoError = 0,
        ReadError = 1,
        WriteError = 2,
        ResourceError = 4, // out of descriptors or disk space
        OpenError = 5,
        UnspecifiedError = 8, // the engines' default; devices turn it into their operation's own code
        RemoveError = 9,
        RenameError = 10,
        PositionError = 11,
        ResizeError = 12,
        PermissionsError = 13,
    };
};
