#pragma once

#include "CVxGraph.h"
#include "CVxObjectCache.h"

// The graphs that one renderer's contexts loaded from files, by the path as given, each parsed
// once and freed when its last context lets go. Any thread may call it.
class CVxGraphDescriptionCache {
public:
    // The path's graph with one more use; null when none is cached.
    CVxGraph* Acquire(const CVxString& path) { return m_graphs.acquire(path); }
    // Takes the graph with one use; refused (false, logged, the graph stays with the caller) when
    // the path or the graph is cached already.
    bool Add(const CVxString& path, std::unique_ptr<CVxGraph>& graph) { return m_graphs.add(path, graph); }
    // One use back; the last frees the graph.
    void Release(const CVxGraph* graph) { m_graphs.put(graph); }

private:
    CVxObjectCache<CVxGraph> m_graphs;
};
