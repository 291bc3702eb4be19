/*
 * Copies the entries, then retains their resources through a set, so one bound at two numbers is
 * held once.
 */
#include "CQelShaderResourceBindings.h"

CQelShaderResourceBindings::CQelShaderResourceBindings(
    CQelContext* context, const SQelResourceBinding* first, const SQelResourceBinding* end)
    : CQelResource(context)
    , m_bindings(first, end)
{
    for (const SQelResourceBinding& entry : m_bindings)
        m_held.Insert(entry.resource);
}
