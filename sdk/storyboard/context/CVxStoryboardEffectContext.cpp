/*
 * Ties one use of the storyboard effect to its description slot, expression variables, named
 * values and text layouts. Loads are passed to the slot, which calls back into
 * makeInstanceContexts whenever it needs a new cache. Named values are published under a mutex and
 * reach rendering only through SnapshotNamedValues, which gives a frame a fixed copy. The three
 * lifecycle hooks reset, finish or flush what the use holds.
 */
#include "CVxStoryboardEffectContext.h"

CVxStoryboardEffectContext::CVxStoryboardEffectContext(IVxEffectDescriptor* descriptor)
    : CVxBaseEffectContext(descriptor)
    , m_slot(0, [this] { return makeInstanceContexts(); })
    , m_exprVars(new CVxExpressionVarCtx)
{
}

CVxStoryboardEffectContext::~CVxStoryboardEffectContext()
{
    m_textLayouts.Clear();
    // m_exprVars is declared after the slot and so is destroyed before it. The contexts were made
    // with a raw pointer to those variables, so they are dropped while the variables still exist.
    m_slot.DropInstanceContexts();
}

VxResult CVxStoryboardEffectContext::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxStoryboardEffectContext))
        return VxGetInterface(static_cast<IVxStoryboardEffectContext*>(this), out);
    return CVxBaseEffectContext::nonDelegatingQueryInterface(iid, out);
}

CVxComPtr<CVxStoryboardEffectContext> CVxStoryboardEffectContext::FromEffectContext(IVxEffectContext* context)
{
    if (!context)
        return nullptr;
    // The void pointer holds the address of the interface base, so it is cast back to that
    // interface first and then down to the class. A direct cast to the class would miss the offset
    // between the two.
    void* found = nullptr;
    if (context->QueryInterface(IID_IVxStoryboardEffectContext, &found) < 0 || !found)
        return nullptr;
    // Only this class answers the identifier.
    return CVxComPtr<CVxStoryboardEffectContext>(
        static_cast<CVxStoryboardEffectContext*>(static_cast<IVxStoryboardEffectContext*>(found)));
}

void CVxStoryboardEffectContext::LoadStoryboardDescriptionFile(CVxStoryboardDescParser* parser, const CVxString& path)
{
    m_slot.LoadFile(parser, path);
}

void CVxStoryboardEffectContext::LoadStoryboardDescriptionString(
    CVxStoryboardDescParser* parser, const CVxString& xmlText)
{
    m_slot.LoadString(parser, xmlText);
}

void CVxStoryboardEffectContext::UpdateExpressionVars(CVxExpressionVarCtx* sourceVars)
{
    VxCopyStoryboardExpressionVars(sourceVars, m_exprVars.get());
}

// If a value is 1 at the snapshot and is then set to 2, GetNamedValue returns 2 at once while
// renderValues stays at 1 until the next snapshot.
void CVxStoryboardEffectContext::SnapshotNamedValues()
{
    std::lock_guard<std::mutex> lock(m_valuesMutex);
    m_renderValues = m_publishedValues;
}

void CVxStoryboardEffectContext::SetNamedValue(const CVxString& name, double value)
{
    if (name.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(m_valuesMutex);
    m_publishedValues[name] = value;
}

double CVxStoryboardEffectContext::GetNamedValue(const CVxString& name)
{
    // A name that was never set also reads as 0, so callers cannot tell it from a stored 0.
    if (name.isEmpty())
        return 0;
    std::lock_guard<std::mutex> lock(m_valuesMutex);
    const auto found = m_publishedValues.find(name);
    return found == m_publishedValues.end() ? 0 : found->second;
}

void CVxStoryboardEffectContext::OnReset(void* argument1, void* argument2, void* argument3)
{
    if (CVxStoryboardInstanceContextCache* contexts = m_slot.instanceContexts())
        contexts->NotifyEffectContexts(argument1, argument2, argument3);
}

void CVxStoryboardEffectContext::OnCleanup(void*, void*, void*)
{
    m_textLayouts.Clear();
    // The contexts are finished while the description whose filters they serve is still held.
    m_slot.FinishInstanceContexts();
    m_slot.ReleaseDescription();
    std::lock_guard<std::mutex> lock(m_valuesMutex);
    // Only the frame's copy is emptied; the published values stay and return with the next
    // snapshot.
    m_renderValues.clear();
}

void CVxStoryboardEffectContext::OnReleaseCachedResources(void*, void*, void*)
{
    m_textLayouts.Clear();
    if (CVxStoryboardInstanceContextCache* contexts = m_slot.instanceContexts())
        contexts->FlushEffectContexts();
}

std::unique_ptr<CVxStoryboardInstanceContextCache> CVxStoryboardEffectContext::makeInstanceContexts()
{
    return VxMakeStoryboardInstanceContexts(this, m_exprVars.get());
}

std::unique_ptr<CVxStoryboardInstanceContextCache> VxMakeStoryboardInstanceContexts(
    IVxEffectContext* context, CVxExpressionVarCtx* exprVars)
{
    // The lambda keeps the plain context pointer, so the cache must not outlive the context. The
    // result is null when the context has no descriptor.
    const auto descriptorByName = [context](const CVxByteArray& name, IVxEffectDescriptor** out) {
        *out = nullptr;
        IVxEffectDescriptor* own = nullptr;
        context->GetEffectDescriptor(&own);
        const CVxComPtr<IVxEffectDescriptor> descriptor(own);
        if (descriptor)
            descriptor->GetSubEffectDescriptor(name, out);
    };
    return std::make_unique<CVxStoryboardInstanceContextCache>(context->GetCreationFlag(), descriptorByName, exprVars);
}

void VxCopyStoryboardExpressionVars(CVxExpressionVarCtx* source, CVxExpressionVarCtx* target)
{
    if (source)
        source->CopyTo(target);
    else
        target->clear();
}
