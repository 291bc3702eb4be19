#pragma once

#include "CVxBaseEffectContext.h"
#include "CVxExpressionVarCtx.h"
#include "CVxStoryboardDescriptionSlot.h"
#include "CVxStoryboardTextLayoutCache.h"
#include "IVxStoryboardEffectContext.h"
#include "VxStringHash.h"

#include <mutex>
#include <unordered_map>

// The state of one use of the storyboard effect: the description it shows (a file's, shared with
// the other uses of the same effect object through the parser's table, or a string's, its own),
// the instance contexts of that description's filters, the expression variables of the use, the
// named values outside code sets through IVxStoryboardEffectContext, and the laid-out texts of the
// text tracks. Made by the storyboard descriptor, one per use.
//
// Threads: the named values may be set and read from any thread (one mutex guards them and their
// copy for the frame); the instance-context cache locks itself; everything else belongs to the
// thread that renders the use.
class CVxStoryboardEffectContext : public CVxBaseEffectContext, public IVxStoryboardEffectContext {
public:
    explicit CVxStoryboardEffectContext(IVxEffectDescriptor* descriptor);

    VX_DECLARE_IUNKNOWN
    // IID_IVxStoryboardEffectContext, then the base's.
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // The storyboard effect context behind an effect context, with a new reference; null for any
    // other kind of context.
    static CVxComPtr<CVxStoryboardEffectContext> FromEffectContext(IVxEffectContext* context);

    // Make the file's or the string's description the one shown; a load of what is shown already
    // reads nothing, failures are logged.
    void LoadStoryboardDescriptionFile(CVxStoryboardDescParser* parser, const CVxString& path);
    void LoadStoryboardDescriptionString(CVxStoryboardDescParser* parser, const CVxString& xmlText);
    // The settings' variables copied in (a null source empties them).
    void UpdateExpressionVars(CVxExpressionVarCtx* sourceVars);
    // The named values as this frame reads them.
    void SnapshotNamedValues();

    void SetNamedValue(const CVxString& name, double value) override;
    double GetNamedValue(const CVxString& name) override;

    CVxStoryboardDescription* description() const { return m_slot.description(); }
    const CVxStoryboardDescriptionSlot& descriptionSlot() const { return m_slot; }
    CVxStoryboardInstanceContextCache* instanceContexts() const { return m_slot.instanceContexts(); }
    CVxExpressionVarCtx* exprVars() const { return m_exprVars.get(); }
    const std::unordered_map<CVxString, double>& renderValues() const { return m_renderValues; }
    CVxStoryboardTextLayoutCache& textLayouts() { return m_textLayouts; }

protected:
    ~CVxStoryboardEffectContext() override;

    // Notify: passed to the filters' effect contexts.
    void OnReset(void* argument1, void* argument2, void* argument3) override;
    // Finish: everything the use holds goes, the description back to its table.
    void OnCleanup(void* argument1, void* argument2, void* argument3) override;
    // Flush: the laid-out texts go, and the filters' effect contexts drop their caches.
    void OnReleaseCachedResources(void* argument1, void* argument2, void* argument3) override;

private:
    std::unique_ptr<CVxStoryboardInstanceContextCache> makeInstanceContexts();

    CVxStoryboardDescriptionSlot m_slot;
    const CVxRefPtr<CVxExpressionVarCtx> m_exprVars;
    std::unordered_map<CVxString, double> m_renderValues;
    std::mutex m_valuesMutex;
    std::unordered_map<CVxString, double> m_publishedValues;
    CVxStoryboardTextLayoutCache m_textLayouts;
};

// The instance-context cache of a storyboard or wipe effect context: descriptors of the filters'
// wrapped effects come from the context's own descriptor's sub-effects.
std::unique_ptr<CVxStoryboardInstanceContextCache> VxMakeStoryboardInstanceContexts(
    IVxEffectContext* context, CVxExpressionVarCtx* exprVars);
// The variables of the effect's settings into a context's own: a copy, or none for a null source.
void VxCopyStoryboardExpressionVars(CVxExpressionVarCtx* source, CVxExpressionVarCtx* target);
