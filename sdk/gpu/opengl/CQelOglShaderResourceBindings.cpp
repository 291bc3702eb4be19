#include "CQelOglShaderResourceBindings.h"

#include "QelPipelineChecks.h"

CQelOglShaderResourceBindings* CQelOglShaderResourceBindings::Create(
    CQelContext* context, const SQelResourceBinding* first, const SQelResourceBinding* end)
{
    const std::vector<SQelResourceBinding> entries(first, end);
    if (!CheckResourceBindings(context, entries))
        return new CQelOglShaderResourceBindings(context, nullptr, nullptr, false);
    return new CQelOglShaderResourceBindings(context, first, end, true);
}
