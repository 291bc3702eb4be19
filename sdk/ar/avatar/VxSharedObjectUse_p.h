#pragma once

#include "CVxSharedObjectRegistry.h"

#include <memory>

// One use of the key's object: the registered one, else the one load makes, which is registered.
// When another user registered the key meanwhile, the loaded object is destroyed and the registered
// one used, so that every user holds a use the registry knows. Null when load makes nothing usable.
template <typename T, typename Load>
T* VxAcquireOrAdd(CVxSharedObjectRegistry<T>* registry, const CVxString& key, Load load)
{
    if (T* shared = registry->acquire(key))
        return shared;
    std::unique_ptr<T> loaded = load();
    if (!loaded)
        return nullptr;
    T* own = loaded.get();
    if (registry->add(key, loaded))
        return own;
    loaded.reset();
    return registry->acquire(key);
}
