#pragma once

#include "CQelContext.h"

// Makes the OpenGL context for a device of type 0 and runs its initialisation with the parameters;
// null when either fails, with the back end's own log lines.
CQelContext* QelCreateOglContext(CQelDevice* device, std::int32_t argument, CQelContext::InitParams* params);
