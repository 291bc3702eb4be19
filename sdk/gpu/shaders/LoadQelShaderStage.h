#pragma once

#include "CVxString.h"
#include "SQelShaderStage.h"

#include <cstdint>

// Loads the shader collection at the path (a ":/" resource or any file) into a pipeline slot. A
// file that cannot be opened or is empty gives a stage without shader and flags 0, with an error.
SQelShaderStage LoadQelShaderStage(const CVxString& path, std::int32_t slot, std::int32_t flags);
