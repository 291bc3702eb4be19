#pragma once

#include "CResourceBundleWriter.h"

#include <filesystem>
#include <string>

// Adds every file and folder below folder to writer, named by its path relative to folder. File
// names must be UTF-8, since bundles keep them as UTF-16. False, with the reason in *error, when
// the folder cannot be listed, a file cannot be read, a name is not UTF-8 or the writer refuses it.
bool addResourceFolder(const std::filesystem::path& folder, CResourceBundleWriter* writer, std::string* error);
