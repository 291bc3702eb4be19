#pragma once

#include "SQelGraphicsPipelineDesc.h"
#include "SQelResourceBinding.h"
#include "SQelShaderVariables.h"
#include "SQelVertexLayout.h"

#include <vector>

class CQelContext;

// The checks of the abstraction that a back end runs while it makes its pipelines and bindings.

// Every stage's shader has variants and there is a vertex stage.
bool CheckGraphicsPipelineDesc(CQelContext* context, const SQelGraphicsPipelineDesc& desc);
// Drops, silently and keeping the order, every attribute that names no binding, feeds no vertex
// shader input or has a format that does not match the input's type.
void FilterVertexAttributes(CQelContext* context, std::vector<SQelVertexAttribute>& attributes, int bindingCount,
    const std::vector<SQelShaderInOutVariable>& inputs);
bool CheckResourceBindings(CQelContext* context, const std::vector<SQelResourceBinding>& bindings);
