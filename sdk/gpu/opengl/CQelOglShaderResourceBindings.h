#pragma once

#include "CQelShaderResourceBindings.h"

class CQelContext;

// The OpenGL form of a resource binding list: the entries that passed the abstraction's checks,
// or none. It makes no GL call; the command buffer applies it.
//
// Threads: made and released on its context's thread.
class CQelOglShaderResourceBindings : public CQelShaderResourceBindings {
public:
    // Checks the entries; rejected ones leave the bindings empty and not valid.
    static CQelOglShaderResourceBindings* Create(
        CQelContext* context, const SQelResourceBinding* first, const SQelResourceBinding* end);

    bool IsValid() const override { return m_valid; }

private:
    CQelOglShaderResourceBindings(
        CQelContext* context, const SQelResourceBinding* first, const SQelResourceBinding* end, bool valid)
        : CQelShaderResourceBindings(context, first, end)
        , m_valid(valid)
    {
    }

    bool m_valid;
};
