#pragma once

#include "CVxSharedObjectRegistry.h"

#include <memory>

// One use of the key's object: the registered one, else the one load makes, registered (or, when
// another user registered the key meanwhile, given up for that one). Null when load makes nothing.
template <typename T, typename Load>
T* VxAcquireOrAdd(CVxSharedObjectRegistry<T>* registry, const CVxString& key, Load load)
{
    if (T* shared = registry->acquire(key))
        return shared;
    std::unique_ptr<T> loaded = load();
    return loaded ? registry->addOrAcquire(key, std::move(loaded)) : nullptr;
}
