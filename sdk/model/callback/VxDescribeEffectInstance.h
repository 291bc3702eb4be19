#pragma once

#include <cstdint>

class CVxAppFxInstance;
struct SVxEffectQueryInfo;

// Fills out with the built-in effect behind an instance, for every callback record that describes
// effects to the engine: its name and descriptor, its effect object (made when missing) when the
// descriptor's flags carry contextFlag, and the media files it reads. False without a descriptor,
// or when such an object cannot be made.
bool VxDescribeEffectInstance(CVxAppFxInstance* instance, std::uint32_t contextFlag, SVxEffectQueryInfo* out);
