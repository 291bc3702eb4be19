#pragma once

#include "CMnBackend.h"

#include <memory>

// The backend creators by type, made on first use and kept to program exit. Registration happens
// before the first session; afterwards the registry is only read, from any thread.

// Null when no creator serves the type. A creator registered with the check flag is returned only
// when a trial backend of one thread could be made.
const CMnBackendCreator* getBackendCreator(CMnForwardType type);
// False, keeping the registry as it was, when the type has a creator already.
bool insertBackendCreator(CMnForwardType type, std::unique_ptr<CMnBackendCreator> creator, bool check);
