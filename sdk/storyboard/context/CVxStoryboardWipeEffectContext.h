#pragma once

#include "CVxBaseEffectContext.h"
#include "CVxExpressionVarCtx.h"
#include "CVxStoryboardDescriptionSlot.h"
#include "IVxEffectDescriptor.h"

// The state of one use of the storyboard wipe transition: its wipe description (shared by file path
// like the storyboard effect's, or its own from a string), the instance contexts of its filters,
// its expression variables, and two effect contexts of the descriptor it renders its two sides
// with. Made by the wipe descriptor, one per use; used by the thread that renders it.
class CVxStoryboardWipeEffectContext : public CVxBaseEffectContext {
public:
    explicit CVxStoryboardWipeEffectContext(IVxEffectDescriptor* descriptor);

    // As the storyboard effect context's loaders, for wipe descriptions. A file that holds no
    // description is remembered, so that it is not read again until another path or a string is
    // loaded.
    void LoadStoryboardWipeDescriptionFile(CVxStoryboardDescParser* parser, const CVxString& path);
    void LoadStoryboardWipeDescriptionString(CVxStoryboardDescParser* parser, const CVxString& xmlText);
    void UpdateExpressionVars(CVxExpressionVarCtx* sourceVars);
    // Makes, with this context's creation flag, whichever of the two sub-contexts is missing.
    void EnsureSubContexts(IVxEffectDescriptor* descriptor);

    CVxStoryboardDescription* description() const { return m_slot.description(); }
    const CVxStoryboardDescriptionSlot& descriptionSlot() const { return m_slot; }
    CVxStoryboardInstanceContextCache* instanceContexts() const { return m_slot.instanceContexts(); }
    CVxExpressionVarCtx* exprVars() const { return m_exprVars.get(); }
    IVxEffectContext* firstSubContext() const { return m_subContexts[0].get(); }
    IVxEffectContext* secondSubContext() const { return m_subContexts[1].get(); }

protected:
    ~CVxStoryboardWipeEffectContext() override;

    // Notify: passed to the filters' effect contexts and the two sub-contexts.
    void OnReset(void* argument1, void* argument2, void* argument3) override;
    // Finish: the description goes back to its table, and the sub-contexts finish.
    void OnCleanup(void* argument1, void* argument2, void* argument3) override;

private:
    CVxStoryboardDescriptionSlot m_slot;
    const CVxRefPtr<CVxExpressionVarCtx> m_exprVars;
    CVxComPtr<IVxEffectContext> m_subContexts[2];
};
