#include "CVxStoryboardWipeEffectContext.h"

#include "CVxStoryboardEffectContext.h"

CVxStoryboardWipeEffectContext::CVxStoryboardWipeEffectContext(IVxEffectDescriptor* descriptor)
    : CVxBaseEffectContext(descriptor)
    , m_slot(VxStoryboardParseWipe, [this] { return VxMakeStoryboardInstanceContexts(this, m_exprVars.get()); })
    , m_exprVars(new CVxExpressionVarCtx)
{
}

CVxStoryboardWipeEffectContext::~CVxStoryboardWipeEffectContext()
{
    m_slot.DropInstanceContexts();
}

void CVxStoryboardWipeEffectContext::LoadStoryboardWipeDescriptionFile(
    CVxStoryboardDescParser* parser, const CVxString& path)
{
    m_slot.LoadFile(parser, path);
}

void CVxStoryboardWipeEffectContext::LoadStoryboardWipeDescriptionString(
    CVxStoryboardDescParser* parser, const CVxString& xmlText)
{
    m_slot.LoadString(parser, xmlText);
}

void CVxStoryboardWipeEffectContext::UpdateExpressionVars(CVxExpressionVarCtx* sourceVars)
{
    VxCopyStoryboardExpressionVars(sourceVars, m_exprVars.get());
}

void CVxStoryboardWipeEffectContext::EnsureSubContexts(IVxEffectDescriptor* descriptor)
{
    if (!descriptor)
        return;
    for (CVxComPtr<IVxEffectContext>& subContext : m_subContexts) {
        if (subContext)
            continue;
        IVxEffectContext* made = nullptr;
        descriptor->CreateEffectContext(GetCreationFlag(), &made);
        subContext.reset(made);
    }
}

void CVxStoryboardWipeEffectContext::OnReset(void* argument1, void* argument2, void* argument3)
{
    if (CVxStoryboardInstanceContextCache* contexts = m_slot.instanceContexts())
        contexts->NotifyEffectContexts(argument1, argument2, argument3);
    for (const CVxComPtr<IVxEffectContext>& subContext : m_subContexts) {
        if (subContext)
            subContext->Reset(argument1, argument2, argument3);
    }
}

void CVxStoryboardWipeEffectContext::OnCleanup(void*, void*, void*)
{
    m_slot.DropInstanceContexts();
    m_slot.ReleaseDescription();
    for (const CVxComPtr<IVxEffectContext>& subContext : m_subContexts) {
        if (subContext)
            subContext->Cleanup(nullptr, nullptr, nullptr);
    }
}
