#pragma once

// Registers the SDK's built-in resource bundles in their fixed order, so that their ":/" paths
// open through CVxFile. Each bundle also registers itself before main, and registering a bundle
// that is already there changes nothing, so calling this again is harmless.
void VxRegisterBuiltinResourceBundles();
