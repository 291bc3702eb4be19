#pragma once

#include "CVxGraphEffectNode.h"
#include "CVxGraphNodeIndex.h"
#include "CVxGraphSourceNode.h"

#include <deque>
#include <memory>
#include <vector>

class CVxGraphParamRegistry;
class CVxGraphRendererData;

// A graph description in memory: its nodes in document order, their pins and connections, the
// pin whose picture is the output, and the time its effect nodes span. Read once and only read
// afterwards; every context that loads the same file shares it.
class CVxGraph {
public:
    ~CVxGraph();
    CVxGraph(const CVxGraph&) = delete;
    CVxGraph& operator=(const CVxGraph&) = delete;

    // Effect nodes that one output may be rendered through, one inside the other.
    static constexpr int kMaxEvaluationDepth = 256;

    // The graph of the "graph" element on whose start tag the reader stands; null unless it holds
    // a source node, its default output pin resolves and rendering that pin nests at most
    // kMaxEvaluationDepth effect nodes (an error says so). Faults are logged and reading goes on.
    static std::unique_ptr<CVxGraph> Create(CVxGraphRendererData* rendererData, CVxXmlStreamReader& reader);

    CVxGraphRendererData* rendererData() const { return m_rendererData; }
    CVxGraphParamRegistry* paramRegistry() const;
    // Milliseconds; at least 1.
    double duration() const { return m_duration; }
    const std::vector<CVxGraphSourceNode*>& sourceNodes() const { return m_sourceNodes; }
    const std::vector<CVxGraphEffectNode*>& effectNodes() const { return m_effectNodes; }
    // The first node of the id; null when none has it.
    CVxGraphNode* FindNode(const CVxString& id) const;
    SVxGraphPin* defaultOutputPin() const { return m_defaultOutputPin; }

    // Grows the duration to end when end is later.
    void ExtendDuration(double end);

private:
    friend class CVxGraphNode;

    explicit CVxGraph(CVxGraphRendererData* rendererData);

    void ReadGraph(CVxXmlStreamReader& reader);
    void ReadNodeTable(CVxXmlStreamReader& reader);
    void ReadConnectionTable(CVxXmlStreamReader& reader);
    void ReadConnection(CVxXmlStreamReader& reader);
    void AddNode(std::unique_ptr<CVxGraphNode> node);
    // The output pin of a source reference (node id, optionally ":" and a pin name); null when the
    // node or the pin is missing.
    SVxGraphPin* ResolveOutputPin(const CVxString& reference) const;
    // A pin for a node to fill, in place until the graph goes.
    SVxGraphPin* NewPin();

    CVxGraphRendererData* m_rendererData;
    double m_duration = 1.0;
    std::vector<CVxGraphSourceNode*> m_sourceNodes;
    std::vector<CVxGraphEffectNode*> m_effectNodes;
    std::vector<std::unique_ptr<CVxGraphNode>> m_nodes;
    CVxGraphNodeIndex m_nodeIndex;
    // Every node's pins: a deque's blocks hold many each, and connections point at them.
    std::deque<SVxGraphPin> m_pins;
    SVxGraphPin* m_defaultOutputPin = nullptr;
};
