#include "VxRegisterBuiltinResourceBundles.h"

// Defined by the bundle sources that the build generates for the libraries holding the data.
int VxRegisterResources_shaders_sdk_effects_framework();

void VxRegisterBuiltinResourceBundles()
{
    // The shader collections of the effect framework are the only built-in bundle so far; the
    // look-up tables, storyboard documents, shape models and face shapes join with their readers.
    VxRegisterResources_shaders_sdk_effects_framework();
}
