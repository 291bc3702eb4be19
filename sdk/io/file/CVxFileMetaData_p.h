#pragma once

#include "CVxAbstractFileEngine.h"

#include <cstdint>

// What is known about one file-system entry at the moment a query filled it. knownFlags says which
// flags have been worked out; a bit of entryFlags means nothing unless the same bit is known.
// Callers test and clear single bits of both words directly. A plain value, filled by the
// functions of CVxFileSystem; one record is not filled from two threads at once.
class CVxFileMetaData {
    using EngineFlag = CVxAbstractFileEngine::FileFlag;

public:
    // The permission, type and state bits that an engine reports too have the engine's values, so
    // that the generic engine and file information pass them on unchanged.
    enum Flag : uint32_t {
        OtherExec = EngineFlag::OtherExec,
        OtherWrite = EngineFlag::OtherWrite,
        OtherRead = EngineFlag::OtherRead,
        GroupExec = EngineFlag::GroupExec,
        GroupWrite = EngineFlag::GroupWrite,
        GroupRead = EngineFlag::GroupRead,
        // The process's own user, as the system decides access for it.
        UserExec = EngineFlag::UserExec,
        UserWrite = EngineFlag::UserWrite,
        UserRead = EngineFlag::UserRead,
        OwnerExec = EngineFlag::OwnerExec,
        OwnerWrite = EngineFlag::OwnerWrite,
        OwnerRead = EngineFlag::OwnerRead,
        // The path itself is a symbolic link.
        IsLink = EngineFlag::IsLink,
        // A regular file; devices, pipes and sockets are neither file nor folder.
        IsFile = EngineFlag::IsFile,
        IsDirectory = EngineFlag::IsDirectory,
        // The file name begins with '.'.
        IsHidden = EngineFlag::IsHidden,
        // The size field is valid. The engine's IsLocalDisk has this bit; no record holds that one.
        HasSize = 0x200000,
        Exists = EngineFlag::Exists,
        // A Windows shortcut file. There are none on this platform: queries mark it known and clear.
        IsShortcut = 0x8000000,

        Permissions = OtherExec | OtherWrite | OtherRead | GroupExec | GroupWrite | GroupRead | UserExec | UserWrite
            | UserRead | OwnerExec | OwnerWrite | OwnerRead,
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
