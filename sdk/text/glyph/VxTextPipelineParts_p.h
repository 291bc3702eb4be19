#pragma once

#include "CQelBuffer.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SQelShaderStage.h"

#include <cstdint>

// Parts of the text and path programs' pipelines and draws.

class CQelContext;

// The stage baked as ":/shaders/<name><suffix>" in the built-in bundle.
SQelShaderStage VxLoadTextShaderStage(const char* name, const char* suffix, std::int32_t slot, std::int32_t flags = 0);

// One vertex buffer of attributeCount two-float attributes per vertex, at locations 0 on.
SQelVertexLayout VxTextVertexLayout(std::int32_t attributeCount);

// Sets the blend state of the mode (off for 0) and answers the stage flags its fragment program needs.
std::int32_t VxApplyTextBlendMode(SQelGraphicsPipelineDesc& desc, std::int32_t blendMode);

// A dynamic buffer of the context; null when it cannot be made.
CVxRefPtr<CQelBuffer> VxCreateDynamicBuffer(CQelContext* context, std::uint32_t usage, std::int32_t size);
