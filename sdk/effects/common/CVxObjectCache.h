#pragma once

#include "CVxSharedObjectRegistry.h"

// The loaded descriptions of a graph renderer, a particle system or a custom avatar, keyed by the
// file path as given and shared by every context that names it.
template <typename T> class CVxObjectCache : public CVxSharedObjectRegistry<T> {
};
