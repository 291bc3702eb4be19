/*
 * Holds at most one graph together with the instance contexts built for it, and replaces both when
 * another path or text is asked for. Both loaders take the same route: compare with the source
 * held, drop the old graph, load, remember the source, then hand the graph to TakeGraph, which
 * ends by making new instance contexts. The reset, clean-up and cached-resource hooks pass their
 * arguments on to those contexts while they exist. The segmentation source is separate: it has its
 * own lock and survives a change of graph.
 */
#include "CVxGraphRendererContext.h"

#include "CVxFileInfo.h"
#include "IVxEffectDescriptor.h"
#include "VxLoadGraphDescription.h"

#include <mutex>

CVxGraphRendererContext::CVxGraphRendererContext(IVxEffectDescriptor* descriptor)
    : CVxBaseEffectContext(descriptor)
    , m_variables(new CVxExpressionVarCtx)
{
}

// A graph still held goes back here too, so that a context destroyed without its clean-up leaves
// no use behind in the cache.
CVxGraphRendererContext::~CVxGraphRendererContext()
{
    DropGraph();
}

VxResult CVxGraphRendererContext::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxGraphRendererContext))
        return VxGetInterface(static_cast<IVxGraphRendererContext*>(this), out);
    return CVxBaseEffectContext::nonDelegatingQueryInterface(iid, out);
}

void CVxGraphRendererContext::LoadFromFile(CVxGraphRendererData* rendererData, const CVxString& path, bool* changed)
{
    if (changed)
        *changed = false;
    if (!m_fromString && path == m_path)
        return;
    DropGraph();
    if (changed)
        *changed = true;
    CVxGraph* graph = LoadGraphDescriptionFile(rendererData, path);
    if (!graph)
        return;
    m_path = path;
    m_resourceDir = CVxFileInfo(path).path();
    TakeGraph(rendererData, graph);
}

void CVxGraphRendererContext::LoadFromString(
    CVxGraphRendererData* rendererData, const CVxString& description, bool* changed)
{
    if (changed)
        *changed = false;
    if (m_fromString && description == m_description)
        return;
    DropGraph();
    // Set before the text is parsed, so it stays true after a failed parse; a LoadFromFile that
    // follows then goes past its early return whatever the path.
    m_fromString = true;
    if (changed)
        *changed = true;
    std::unique_ptr<CVxGraph> graph = LoadGraphDescriptionString(rendererData, description);
    if (!graph)
        return;
    m_description = description;
    m_stringGraph = std::move(graph);
    TakeGraph(rendererData, m_stringGraph.get());
}

void CVxGraphRendererContext::ReleaseGraph(void* argument1, void* argument2, void* argument3)
{
    // The contexts must still exist to be cleaned up, so this comes before DropGraph destroys
    // them.
    if (m_instanceContexts)
        m_instanceContexts->Cleanup(argument1, argument2, argument3);
    DropGraph();
}

void CVxGraphRendererContext::SetDetectionData(IUnknown* source)
{
    CVxComPtr<IUnknown> held = VxComRetain(source);
    {
        const std::unique_lock<std::shared_mutex> writing(m_segmentationLock);
        // The swap leaves the former source in held, which outlives the locked block, so its
        // reference is released only after the lock is given up.
        m_segmentationSource.swap(held);
    }
}

CVxComPtr<IUnknown> CVxGraphRendererContext::GetSegmentationSource() const
{
    const std::shared_lock<std::shared_mutex> reading(m_segmentationLock);
    return m_segmentationSource;
}

void CVxGraphRendererContext::OnReset(void* argument1, void* argument2, void* argument3)
{
    if (m_instanceContexts)
        m_instanceContexts->Notify(argument1, argument2, argument3);
}

void CVxGraphRendererContext::OnCleanup(void* argument1, void* argument2, void* argument3)
{
    ReleaseGraph(argument1, argument2, argument3);
}

void CVxGraphRendererContext::OnReleaseCachedResources(void* argument1, void* argument2, void* argument3)
{
    if (m_instanceContexts)
        m_instanceContexts->ReleaseCachedResources(argument1, argument2, argument3);
}

void CVxGraphRendererContext::DropGraph()
{
    // The node contexts are keyed by the graph's nodes: they go first.
    m_instanceContexts.reset();
    if (m_stringGraph)
        m_stringGraph.reset();
    else if (m_graph)
        m_graphData->descriptionCache()->Release(m_graph);
    m_graph = nullptr;
    // Goes after the graph: the release above needs this data's cache, and this may be the last
    // reference to it.
    m_graphData.reset();
    m_fromString = false;
    m_path.clear();
    m_resourceDir.clear();
    m_description.clear();
    // Pins are remembered by address, and a later graph may get the same addresses; its cycles
    // would then pass for ones already seen.
    m_cyclePins.clear();
}

void CVxGraphRendererContext::TakeGraph(CVxGraphRendererData* rendererData, CVxGraph* graph)
{
    // Adds the reference that m_graphData holds from here until DropGraph.
    rendererData->addRef();
    m_graphData.reset(rendererData);
    m_graph = graph;
    CreateInstanceContexts();
}

void CVxGraphRendererContext::CreateInstanceContexts()
{
    auto subEffectDescriptor = [this](const CVxByteArray& name, IVxEffectDescriptor** out) {
        IVxEffectDescriptor* own = nullptr;
        GetEffectDescriptor(&own);
        const CVxComPtr<IVxEffectDescriptor> descriptor(own);
        if (descriptor)
            descriptor->GetSubEffectDescriptor(name, out);
    };
    // The variables object is made once per context, so the sets of successive graphs all receive
    // the same one.
    m_instanceContexts
        = std::make_unique<CVxGraphEffectInstanceContextSet>(GetCreationFlag(), subEffectDescriptor, m_variables);
}
