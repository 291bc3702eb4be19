#pragma once

// The file-system calls the SDK's file layer makes, over POSIX. Paths are UTF-8 bytes that end at
// their zero byte (the caller refuses paths with an embedded zero). Calls that can fail return 0 on
// success and the errno value of the failure otherwise, so that no caller depends on errno staying
// untouched. Every call may run on any thread.
//
// Permission words use the SDK's layout: 0x4000, 0x2000 and 0x1000 read, write and execute for the
// owner, 0x40, 0x20 and 0x10 for the group, 0x4, 0x2 and 0x1 for others.

#include <string>
#include <vector>

// What one status call tells about an entry.
struct SVxPlatformFileStatus {
    // Devices, pipes and sockets are of the other type.
    enum Type { File, Directory, Other };

    Type type = Other;
    long long size = 0;
    // The system's whole mode word, for callers that keep it.
    unsigned mode = 0;
    // The owner, group and other bits of the mode, in the SDK's layout.
    unsigned permissions = 0;
    // Together they name the file: two paths of one file give the same pair.
    unsigned long long device = 0;
    unsigned long long inode = 0;
};

// One name in a folder, with the type the folder itself records for it (no status call).
struct SVxPlatformFolderEntry {
    // Unknown where the file system keeps no types in its folders; a link is not followed.
    enum Type { File, Directory, Link, Other, Unknown };

    std::string name;
    Type type = Unknown;
};

enum EVxPlatformAccess { VxPlatformAccessRead, VxPlatformAccessWrite, VxPlatformAccessExecute };

// The process's current folder; empty when it cannot be read (for example after it was removed).
std::string VxPlatformCurrentDirectory();

// The entry a path names, links followed.
int VxPlatformFileStatus(const char* path, SVxPlatformFileStatus& status);
// The entry behind an open descriptor; fails only for a descriptor that is not open.
int VxPlatformDescriptorStatus(int descriptor, SVxPlatformFileStatus& status);
// Whether the path itself, not followed, is a symbolic link.
int VxPlatformLinkStatus(const char* path, bool& isLink);
// The same, with the entry's status from the same call. For anything but a link that is exactly what
// VxPlatformFileStatus gives; for a link it describes the link, not its target.
int VxPlatformLinkStatus(const char* path, bool& isLink, SVxPlatformFileStatus& status);
// The text a symbolic link holds, as stored (it may be relative to the link's folder).
int VxPlatformReadLink(const char* path, std::string& target);
// Every name in a folder, "." and ".." included, in the system's order. entries is replaced; after
// a failure while reading it holds the names read before it.
int VxPlatformReadFolder(const char* path, std::vector<SVxPlatformFolderEntry>& entries);
// Whether the process may read, write or execute the entry, as the system decides it for the
// effective user (a privileged user may write read-only files).
bool VxPlatformCanAccess(const char* path, EVxPlatformAccess access);

// One folder, with every permission the process's file-creation mask allows.
int VxPlatformMakeDirectory(const char* path);
// One empty folder.
int VxPlatformRemoveDirectory(const char* path);
// A file, link or other non-folder entry.
int VxPlatformRemoveFile(const char* path);
// Renames or moves within one file system, failing with EEXIST when the target exists, also when it
// appears at the same moment (the test and the rename are one step). File systems that cannot
// promise that refuse with EINVAL.
int VxPlatformRenameNoReplace(const char* source, const char* target);
// Sets the permissions to exactly the given word.
int VxPlatformSetPermissions(const char* path, unsigned permissions);

// The system's text of an errno value (in the language of the process's locale).
std::string VxPlatformErrorText(int code);
// Whether the system has its own text for the value; for others it makes up "Unknown error N".
bool VxPlatformKnowsError(int code);
