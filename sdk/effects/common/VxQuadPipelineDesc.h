#pragma once

#include "SQelGraphicsPipelineDesc.h"

#include <cstdint>

// The pipeline of a pass that draws a full-screen quad of (pos, texCoord) vertices, stride 16, into
// a colour target of the texture format without blending, from the stages
// ":/shaders/<vertexStage>.vert.zvc" and ":/shaders/<fragmentStage>.frag.zvc" (a stage that fails to
// load is left out, so the pipeline built from the description fails). Needs the calling thread's
// QELA context current.
SQelGraphicsPipelineDesc BuildQuadPipelineDesc(
    std::int32_t textureFormat, const char* vertexStage, const char* fragmentStage);
