#pragma once

#include "CVxRefCountedObjBase.h"

// A new reference to a counted object that the caller only borrows; null stays null.
template <typename T> CVxRefPtr<T> QelRetain(T* object)
{
    if (object)
        object->addRef();
    return CVxRefPtr<T>(object);
}
