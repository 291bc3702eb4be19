#pragma once

#include "CVxSharedObjectRegistry.h"

// One effect's descriptions parsed from files, shared by path between the effect's contexts. It
// belongs to the effect object and goes with it.
template <typename T> class CVxSharedObjectCache : public CVxSharedObjectRegistry<T> {
};
