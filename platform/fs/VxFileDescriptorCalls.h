#pragma once

// The calls the file engines make on open descriptors, over POSIX. Paths are UTF-8 bytes that end
// at their zero byte. Calls that can fail return 0 on success and the errno value of the failure
// otherwise, so that no caller depends on errno staying untouched. Every call may run on any thread.

#include <cstddef>
#include <cstdint>

// Creates a file that must not exist yet (a folder or a link of that name counts as existing) and
// opens it for reading and writing, closed on exec. mode is the new file's permissions, less the
// process's umask.
int VxPlatformCreateNewFile(const char* path, unsigned mode, int* descriptor);
int VxPlatformCloseDescriptor(int descriptor);
// Opens a regular file for writing, emptied, or creates it: never through a symbolic link at the
// path's end (ELOOP) and never a device or pipe (EINVAL), so that a path that comes with a document
// cannot make the writer block or write elsewhere.
int VxPlatformReplaceRegularFile(const char* path, unsigned mode, int* descriptor);
// Writes every byte, going on after partial writes and interruptions.
int VxPlatformWriteAll(int descriptor, const void* data, std::size_t size);

// Writes the file's data and metadata through to the disk.
int VxPlatformSyncDescriptor(int descriptor);
// Truncates or extends (with zero bytes) the file.
int VxPlatformResizeDescriptor(int descriptor, std::int64_t size);
int VxPlatformResizeFile(const char* path, std::int64_t size);
int VxPlatformDescriptorSize(int descriptor, std::int64_t* size);
// Whether the data comes in order only: a character device, a pipe or a socket. False when the
// descriptor cannot be queried.
bool VxPlatformIsSequentialDescriptor(int descriptor);

// Renames, replacing an existing target in one step.
int VxPlatformRenameReplacing(const char* source, const char* target);

enum EVxViewAccess { VxViewRead, VxViewReadWrite, VxViewCopyOnWrite };
// Views start at multiples of this offset.
std::size_t VxPlatformViewAlignment();
// A view of length bytes of the file at offset, which is a multiple of the view alignment. The view
// stays valid after the descriptor is closed.
int VxPlatformMapView(int descriptor, std::int64_t offset, std::size_t length, EVxViewAccess access, void** view);
int VxPlatformUnmapView(void* view, std::size_t length);
