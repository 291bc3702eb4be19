#pragma once

#include <cstdint>

// A plug-in's time in double milliseconds as SDK microseconds, truncated toward zero. Plug-ins are
// outside code: NaN gives 0 and values beyond the 64-bit range give its nearest end.
std::int64_t pluginTimeToSdkTime(double milliseconds);
