#pragma once

#include "ShaderCollection.h"

#include <cstdint>
#include <vector>

// The interface of a stage as its SPIR-V declares it. Throws std::runtime_error for what the
// description cannot express: a type or image format without a code, or a block without an
// instance name (the back end finds block members through it).
SShaderInterface ReflectShaderInterface(const std::vector<std::uint32_t>& spirv);
