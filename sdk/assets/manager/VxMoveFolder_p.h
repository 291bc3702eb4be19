#pragma once

#include "CVxString.h"

// Moves the folder source to destination, which must not exist. A rename where both are on one
// file system; across file systems (the temporary folder on tmpfs, say) the files move one by one,
// after which the source is removed. False, logged, when the folder could not be moved: nothing stays
// at destination, and files moved before the failure are gone with it, so this suits a source that
// the caller drops after a failure (an unpacked package). Symbolic links inside are not carried over.
// Any thread.
bool VxMoveFolder(const CVxString& source, const CVxString& destination);
