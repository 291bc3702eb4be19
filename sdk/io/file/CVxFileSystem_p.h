#pragma once

#include "CVxByteArray.h"
#include "CVxFileMetaData_p.h"
#include "CVxPathEntry.h"
#include "SVxSystemError.h"

#include <cstdint>
#include <memory>

class CVxAbstractFileEngine;

// The SDK's line to the file system: static functions only. They keep no state between calls and
// may run on any thread; relative paths are resolved against the process's current folder at the
// moment of the call. Paths reach the system as the UTF-8 bytes of their native form, which on this
// platform is the internal form (there is no long-path form). A path holding a zero unit is refused
// as EINVAL before any call, since the system would read a shorter path.
class CVxFileSystem {
public:
    CVxFileSystem() = delete;

    // Paths

    // The absolute, clean form of path: a relative one is taken from the current folder, and "."
    // and ".." segments are worked out on the text, without looking at links. Empty when the
    // current folder cannot be read or path is empty.
    static CVxString fullPathName(const CVxString& path);
    // The absolute internal form of entry: an absolute clean entry unchanged, any other path through
    // fullPathName (the empty entry gives the current folder). When the current folder cannot be
    // read a relative entry stays as it is rather than turning into a path from "/".
    static CVxPathEntry absoluteEntry(const CVxPathEntry& entry);

    // Metadata

    // Queries entry, links followed, and fills data: the whole stat set at once; the permissions
    // when wanted has any permission bit (UserRead and UserWrite only when wanted has them); IsLink
    // when wanted has it and data does not know it yet (also for a link whose target is missing).
    // IsShortcut is always marked known and clear. False when the entry could not be queried (then
    // only IsShortcut and a found IsLink are marked known, so that the next query tries again) and
    // for the empty entry (then every bit asked for is known and clear).
    static bool fillMetaData(const CVxPathEntry& entry, CVxFileMetaData& data, uint32_t wanted);
    // Fills the stat set from an open descriptor; a descriptor has no name, so it is never hidden.
    // False, with data unchanged, for a descriptor that is not open; otherwise whether every
    // wanted flag is known.
    static bool fillMetaDataFromDescriptor(int descriptor, CVxFileMetaData& data, uint32_t wanted);
    // Whether path names a folder (links followed); *existed, when given, whether it names anything.
    static bool isDirPath(const CVxString& path, bool* existed);
    // Marks IsLink known in data, querying entry when needed. For a symbolic link, the absolute
    // clean path its text names (a relative text counts from the link's folder), also when nothing
    // is there; the empty entry for anything else. One level only: a link to a link gives the
    // second link.
    static CVxPathEntry linkTarget(const CVxPathEntry& entry, CVxFileMetaData& data);
    // An identity that two paths of one file share ("<device>:<inode>" in hexadecimal); empty when
    // the file cannot be queried.
    static CVxByteArray fileId(const CVxPathEntry& entry);
    // The same for an open descriptor.
    static CVxByteArray fileIdFromHandle(int descriptor);

    // Operations. Those without an error record leave the reason of a failure in errno.

    // Creates the folder and every missing folder above it; true when it exists at the end.
    static bool createDirectoryPath(const CVxPathEntry& entry);
    // Removes one empty folder.
    static bool removeDirectory(const CVxPathEntry& entry);
    // Deletes a file or link (never a folder); on failure error is {errno, WindowsScope}.
    static bool removeFile(const CVxPathEntry& entry, SVxSystemError& error);
    // Renames or moves a file or folder within one file system, refusing to replace an existing
    // target, atomically; on failure error is {errno, WindowsScope}.
    static bool renameFile(const CVxPathEntry& source, const CVxPathEntry& target, SVxSystemError& error);
    // Sets the permission bits of the entry to exactly those given (owner and user bits both stand
    // for the owner). A request without any read or write bit is refused: false, error untouched.
    // Otherwise a failure sets error to {errno, CRuntimeScope}.
    static bool setPermissions(const CVxPathEntry& entry, uint32_t permissions, SVxSystemError& error);

    // Engines

    // The engine for a path that is not an ordinary file-system path: the resource engine for a path
    // that begins with ':'. Null for every other path; a path with a prefix of two or more
    // characters before its first ':' (and before any '/') also clears data. VxCreateFileEngine.h
    // says how the resource engine plugs in.
    static std::unique_ptr<CVxAbstractFileEngine> resolveEngine(const CVxPathEntry& entry, CVxFileMetaData& data);
};
