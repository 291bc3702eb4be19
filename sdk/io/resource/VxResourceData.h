#pragma once

#include "CVxString.h"
#include "SVxResourceTable.h"

// The process-wide registry of resource bundles, whose files are the ":/" paths. A file found in
// several bundles comes from the first one registered; a folder spread over several bundles is one
// folder. Any thread may call these; they take the registry's lock.

// Registers a bundle of format version 1 or 2. A bundle with the same version and tables is
// registered once. False for another version, and for tables that do not hold a well-formed bundle
// (a table too short for what it names, a child index out of range, a node reached twice), which
// are refused with a warning rather than read out of bounds later.
bool VxRegisterResourceData(int version, SVxResourceTable tree, SVxResourceTable names, SVxResourceTable payloads);
// Takes every bundle with the same version and tables out of the registry; files open on it keep it
// alive until they close. False when the registry does not exist (not yet, or no longer at process
// exit) or for a version other than 1 or 2; otherwise true, also when nothing matched.
bool VxUnregisterResourceData(int version, SVxResourceTable tree, SVxResourceTable names, SVxResourceTable payloads);
// Bundles read from files are not supported, so there is never one to remove: false.
bool VxUnregisterResourceFile(const CVxString& fileName, const CVxString& mountPoint);
