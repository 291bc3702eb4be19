#pragma once

#include "CQelResource.h"
#include "CQelResourceSet.h"
#include "SQelResourceBinding.h"

#include <vector>

// The resources a shader reads and writes, by binding number. It copies its entries and holds a
// reference to the resource of each for its whole life (not to the samplers, which the context's
// cache keeps).
class CQelShaderResourceBindings : public CQelResource {
public:
    std::int32_t GetResourceType() const override { return QelResourceShaderResourceBindings; }
    const std::vector<SQelResourceBinding>& GetBindings() const { return m_bindings; }

protected:
    CQelShaderResourceBindings(CQelContext* context, const SQelResourceBinding* first, const SQelResourceBinding* end);

private:
    std::vector<SQelResourceBinding> m_bindings;
    CQelResourceSet m_held;
};
