#pragma once

#include "CVxString.h"

// The folder of the convert engines' temporary files: cacheLocation + "/zelvansdkcache" + the
// process id + "/". Empty for an empty location, which would put the folder at the root.
CVxString VxFileConvertCacheFolder(const CVxString& cacheLocation);

// Deletes the folder with everything in it the first time the process asks for it, so that no file
// of an earlier process with the same id survives; later calls leave alone what live engines of
// this process keep there.
void VxClearFileConvertCacheFolderOnce(const CVxString& folder);
