#pragma once

#include "CVxString.h"

// Paths that package text names, made valid from another folder and kept inside the asset
// packages' root: a path that would resolve outside it is dropped with an error, and whatever names
// it draws or sounds without it. Pure; any thread.

// One package's paths as the text that uses them sees them.
struct SVxPackagePaths {
    CVxString prefix; // put before every path
    CVxString folder; // the package folder the paths are relative to
    CVxString root; // the asset packages' root, which they must not leave
};

// The folder below the root, ending with "/": the text after the root and its separator, whether or
// not the root ends with "/" (a folder outside the root gives no meaningful result).
CVxString VxPackageRelativePath(const CVxString& folder, const CVxString& root);
// Whether path, once cleaned, lies below root.
bool VxPathStaysInsideRoot(const CVxString& path, const CVxString& root);
// prefix + path, or a null string (logged) when folder/path leaves the root.
CVxString VxPrefixPackagePath(const CVxStringRef& path, const SVxPackagePaths& paths);
// Each item of a comma-separated list, trimmed, prefixed; items that leave the root are left out.
// An empty list gives an empty text.
CVxString VxPrefixPathList(const CVxString& list, const SVxPackagePaths& paths);
