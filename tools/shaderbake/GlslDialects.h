#pragma once

#include "GlslCompiler.h"
#include "ShaderCollection.h"

#include <cstdint>
#include <string>
#include <vector>

// The GLSL dialects a collection stores: GLSL ES 1.00, 1.20, 1.50 and GLSL ES 3.00 for vertex and
// fragment stages, GLSL ES 3.10 and 4.30 for compute stages. A dialect that cannot express the
// stage is left out and named in `skipped`; each variant is checked to compile.
std::vector<SShaderVariant> EmitGlslDialects(const std::vector<std::uint32_t>& spirv, EShaderStage stage,
    const SShaderInterface& interface, std::vector<std::string>* skipped);
