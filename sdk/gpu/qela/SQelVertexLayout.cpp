#include "SQelVertexLayout.h"

#include <algorithm>

void SQelVertexLayout::SetBindings(const SQelVertexBinding* first, const SQelVertexBinding* end)
{
    bindings.assign(first, end);
    hasConstantBinding = std::any_of(bindings.begin(), bindings.end(),
        [](const SQelVertexBinding& binding) { return binding.stepMode == QelStepConstant; });
}

void SQelVertexLayout::SetAttributes(const SQelVertexAttribute* first, const SQelVertexAttribute* end)
{
    attributes.assign(first, end);
}
