#pragma once

#include "GlslCompiler.h"
#include "ShaderCollection.h"

#include <cstdint>
#include <string>
#include <vector>

// The GLSL dialects a collection stores: GLSL ES 1.00, 1.20, 1.50 and GLSL ES 3.00 for vertex and
// fragment stages, GLSL ES 3.10 and 4.30 for compute stages and for the graphics stages written for
// them (their source says "#version 430": storage buffers in a fragment stage, and the stages paired
// with those). A dialect that cannot express the stage is left out and named in `skipped`; each
// variant is checked to compile.
std::vector<SShaderVariant> EmitGlslDialects(const std::vector<std::uint32_t>& spirv, EShaderStage stage,
    bool computeDialects, const SShaderInterface& interface, std::vector<std::string>* skipped);

// Whether the stage's source asks for the compute stages' dialects.
bool WantsComputeDialects(const std::string& source, EShaderStage stage);
