#pragma once

// Folders of one user inside folders that every user shares (the temporary folder): made for the
// owner alone, and trusted only when the owner is the user who runs the process. Any thread.

#include <string>

// The effective user's number, to give each user a folder name of their own.
unsigned VxPlatformEffectiveUserId();

// Makes the folder at path when it is missing, with access for its owner alone, and checks what is
// there: it must be a folder itself (not a link to one) owned by the effective user. Access for
// others that such a folder has is taken away. 0, or the errno value of the failure: ENOTDIR for
// anything but a folder, EPERM for a folder of another user.
int VxPlatformEnsurePrivateFolder(const char* path);
