#pragma once

#include "CVxBaseEffectContext.h"
#include "CVxGraphEffectInstanceContextSet.h"
#include "CVxGraphRendererData.h"
#include "IVxDetectionDataConsumer.h"

#include <memory>
#include <shared_mutex>
#include <unordered_set>

struct SVxGraphPin;

// What the video graph hands a "graph renderer" context before it renders: the segmentation
// source, taken as the detection data of the renderer's identifier.
using IVxGraphRendererContext = IVxDetectionDataConsumer;
inline constexpr const IID& IID_IVxGraphRendererContext = IID_IVxGraphRendererDetectionData;

// The state that one use of "graph renderer" keeps from render to render: the graph it loaded from
// a description file (shared through the renderer's cache) or a description string (its own), the
// instance contexts of the graph's effect nodes, and the segmentation source. Loads and renders run
// on the rendering thread; the segmentation source may be set from any thread.
class CVxGraphRendererContext : public CVxBaseEffectContext, public IVxGraphRendererContext {
public:
    explicit CVxGraphRendererContext(IVxEffectDescriptor* descriptor);

    VX_DECLARE_IUNKNOWN
    // IID_IVxGraphRendererContext, then the base's.
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // Keeps the graph when the path is the one loaded; otherwise drops the graph and loads the
    // path's through the renderer's cache. changed (may be null) tells whether the graph was
    // replaced or dropped. A failed load keeps no path, so the next call tries again.
    void LoadFromFile(CVxGraphRendererData* rendererData, const CVxString& path, bool* changed);
    // The same for a description text; graphs of texts are never cached.
    void LoadFromString(CVxGraphRendererData* rendererData, const CVxString& description, bool* changed);
    // Cleans the instance contexts up (with the clean-up hook's arguments) and gives the graph back;
    // the context keeps no graph.
    void ReleaseGraph(void* argument1 = nullptr, void* argument2 = nullptr, void* argument3 = nullptr);

    // Null without a graph.
    CVxGraph* graph() const { return m_graph; }
    bool graphFromString() const { return m_fromString; }
    // The folder of the loaded description file ("." for a name without one); empty otherwise.
    const CVxString& resourceDir() const { return m_resourceDir; }
    // Null without a graph.
    CVxGraphEffectInstanceContextSet* instanceContexts() const { return m_instanceContexts.get(); }
    // True the first time the pin is found in a cycle of the loaded graph, so that a cycle is logged
    // once per load and not at every frame.
    bool FirstCycleThrough(const SVxGraphPin* pin) { return m_cyclePins.insert(pin).second; }

    // The segmentation source: anything, or null to clear it.
    void SetDetectionData(IUnknown* source) override;
    // With one reference of the caller's; null when none is set.
    CVxComPtr<IUnknown> GetSegmentationSource() const;

protected:
    ~CVxGraphRendererContext() override;

    void OnReset(void* argument1, void* argument2, void* argument3) override;
    void OnCleanup(void* argument1, void* argument2, void* argument3) override;
    void OnReleaseCachedResources(void* argument1, void* argument2, void* argument3) override;

private:
    // Deletes the instance contexts and gives the graph back: deleted when it came from a string,
    // else released to the cache of the data that loaded it. Clears the path and the string.
    void DropGraph();
    // The graph was loaded through rendererData: the data is held so the graph's templates and
    // cache outlive a renderer that goes first, and the node contexts are made anew.
    void TakeGraph(CVxGraphRendererData* rendererData, CVxGraph* graph);
    void CreateInstanceContexts();

    CVxRefPtr<CVxGraphRendererData> m_graphData;
    CVxGraph* m_graph = nullptr;
    // The graph of a description string, which the context owns.
    std::unique_ptr<CVxGraph> m_stringGraph;
    bool m_fromString = false;
    CVxString m_path;
    CVxString m_resourceDir;
    CVxString m_description;
    std::unique_ptr<CVxGraphEffectInstanceContextSet> m_instanceContexts;
    std::unordered_set<const SVxGraphPin*> m_cyclePins;
    CVxRefPtr<CVxExpressionVarCtx> m_variables;

    mutable std::shared_mutex m_segmentationLock;
    CVxComPtr<IUnknown> m_segmentationSource;
};
