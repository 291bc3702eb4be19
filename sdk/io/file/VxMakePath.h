#pragma once

#include "CVxString.h"

// Making sure that a folder exists before files are written into it. May run on any thread.

// True when folder is a folder already or was made, with every missing folder above it. Otherwise
// logs the error "Failed to make path <folder>" and gives false; relative folders are never made.
bool VxMakeDir(const CVxString& folder);
// VxMakeDir of the folder part of filePath (CVxFileInfo::path).
bool VxMakePath(const CVxString& filePath);
