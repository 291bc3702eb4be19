#pragma once

#include <cstdint>

// What is known about one file-system entry at the moment a query filled it. knownFlags says which
// flags have been worked out; a bit of entryFlags means nothing unless the same bit is known.
// Callers test and clear single bits of both words directly. A plain value, filled by the
// functions of CVxFileSystem; one record is not filled from two threads at once.
class CVxFileMetaData {
public:
    enum Flag : uint32_t {
        OtherExec = 0x1,
        OtherWrite = 0x2,
        OtherRead = 0x4,
        GroupExec = 0x10,
        GroupWrite = 0x20,
        GroupRead = 0x40,
        // The process's own user, as the system decides access for it.
        UserExec = 0x100,
        UserWrite = 0x200,
        UserRead = 0x400,
        OwnerExec = 0x1000,
        OwnerWrite = 0x2000,
        OwnerRead = 0x4000,
        // The path itself is a symbolic link.
        IsLink = 0x10000,
        // A regular file; devices, pipes and sockets are neither file nor folder.
        IsFile = 0x20000,
        IsDirectory = 0x40000,
        // The file name begins with '.'.
        IsHidden = 0x100000,
        // The size field is valid.
        HasSize = 0x200000,
        Exists = 0x400000,
        // A Windows shortcut file. There are none on this platform: queries mark it known and clear.
        IsShortcut = 0x8000000,

        Permissions = 0x7777,
        // What one status query fills at once.
        StatSet = IsFile | IsDirectory | IsHidden | HasSize | Exists,
    };

    void clear() { knownFlags = 0; }
    bool isKnown(uint32_t flags) const { return (knownFlags & flags) == flags; }
    // Every one of the flags is known and set.
    bool hasFlags(uint32_t flags) const { return isKnown(flags) && (entryFlags & flags) == flags; }

    uint32_t knownFlags = 0;
    uint32_t entryFlags = 0;
    // The size of a file in bytes, 0 for a folder; -1 in a fresh record.
    int64_t size = -1;
    // The system's mode word last read for the entry; meaningless until a query filled it.
    uint32_t fileAttributes = 0;
};
