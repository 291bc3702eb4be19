/*
 * Builds a graph from its XML element in steps that depend on each other: nodes are stored and
 * indexed by id, connections become pointers from input pins to output pins, and the default
 * output is resolved last. A connection is resolved as soon as it is read, so the nodes it names
 * must come earlier in the document. Create then accepts or refuses the whole result. The graph
 * owns its nodes and pins, and the raw pointers between them hold as long as it does.
 */
#include "CVxGraph.h"

#include "CVxGraphRendererData.h"
#include "CVxMessageLogger.h"
#include "VxGraphEvaluationDepth.h"
#include "VxXmlChildren.h"

#include <algorithm>

namespace {

// The node id is a slice of the reference's text, which must outlive it.
struct SGraphPinReference {
    CVxStringRef nodeId;
    CVxString pinName;
};

// fx1:INPUT2 names itself; fx1 alone names the node's first pin of the direction. The text splits
// at ":" with empty parts dropped: the first part is the node, and only exactly two parts name a pin.
SGraphPinReference graphPinReference(const CVxStringRef& text, const char* firstPin)
{
    const CVxChar* units = text.unicode();
    int parts = 0;
    int idStart = -1;
    int idEnd = -1;
    // Runs one step past the last character so that the end of the text closes a part just as ":"
    // does. "fx1:INPUT2" has parts starting at 0 and 4, so the id is "fx1" and the name stays
    // whole; "fx1" has one part and becomes "fx1:INPUT1" for an input. A text without any part
    // leaves the id empty.
    for (int at = 0; at <= text.size(); ++at) {
        const bool separator = at == text.size() || units[at] == CVxChar(':');
        const bool partStart = !separator && (at == 0 || units[at - 1] == CVxChar(':'));
        if (partStart && ++parts == 1)
            idStart = at;
        if (separator && parts == 1 && idEnd < 0 && idStart >= 0)
            idEnd = at;
    }
    SGraphPinReference reference;
    if (idStart >= 0)
        reference.nodeId = text.mid(idStart, idEnd - idStart);
    const CVxLatin1String suffix(parts == 2 ? "" : firstPin);
    reference.pinName.reserve(text.size() + suffix.size());
    reference.pinName.append(text).append(suffix);
    return reference;
}

bool isGraphStartTag(const CVxXmlStreamReader& reader, const char* name)
{
    return reader.tokenType() == CVxXmlStreamReader::StartElement && reader.name() == CVxLatin1String(name);
}

} // namespace

CVxGraph::CVxGraph(CVxGraphRendererData* rendererData)
    : m_rendererData(rendererData)
{
}

CVxGraph::~CVxGraph() = default;

std::unique_ptr<CVxGraph> CVxGraph::Create(CVxGraphRendererData* rendererData, CVxXmlStreamReader& reader)
{
    std::unique_ptr<CVxGraph> graph(new CVxGraph(rendererData));
    graph->ReadGraph(reader);
    // A missing defaultOutputNodePin ends here as well: ReadGraph then returns before reading any
    // child, and both conditions hold.
    if (graph->m_sourceNodes.empty() || !graph->m_defaultOutputPin)
        return nullptr;
    // The renderer evaluates a node's inputs by recursion on its own stack.
    if (VxGraphEvaluationDepth(*graph, kMaxEvaluationDepth) > kMaxEvaluationDepth) {
        CVxMessageLogger().error() << "Graph refused: its output is rendered through a chain of more than "
                                   << kMaxEvaluationDepth << " effect nodes";
        return nullptr;
    }
    return graph;
}

CVxGraphParamRegistry* CVxGraph::paramRegistry() const
{
    return m_rendererData->paramRegistry();
}

CVxGraphNode* CVxGraph::FindNode(const CVxString& id) const
{
    return m_nodeIndex.Find(CVxStringRef(&id, 0, id.size()));
}

void CVxGraph::ExtendDuration(double end)
{
    // The duration only grows, so the order in which nodes report their ends does not matter.
    m_duration = std::max(m_duration, end);
}

void CVxGraph::ReadGraph(CVxXmlStreamReader& reader)
{
    // Taken as a string of its own because it is needed again after the reader has moved on
    // through the children.
    const CVxString defaultPin = reader.attributes().value(CVxLatin1String("defaultOutputNodePin")).toString();
    if (defaultPin.isEmpty())
        return;
    VxReadXmlChildren(reader, [&] {
        if (isGraphStartTag(reader, "nodeTable"))
            ReadNodeTable(reader);
        else if (isGraphStartTag(reader, "connectionTable"))
            ReadConnectionTable(reader);
        else
            reader.skipCurrentElement();
    });
    // Resolved after all the children, since the node it names may stand anywhere among them.
    m_defaultOutputPin = ResolveOutputPin(defaultPin);
}

void CVxGraph::ReadNodeTable(CVxXmlStreamReader& reader)
{
    VxReadXmlChildren(reader, [&] {
        std::unique_ptr<CVxGraphNode> node;
        if (isGraphStartTag(reader, "sourceNode"))
            node = std::make_unique<CVxGraphSourceNode>(this);
        else if (isGraphStartTag(reader, "effectNode"))
            node = std::make_unique<CVxGraphEffectNode>(this);
        if (!node) {
            reader.skipCurrentElement();
            return;
        }
        node->ReadFromXml(reader);
        // A source without its "source" is dropped; an effect node without an effect stays.
        if (node->kind() == CVxGraphNode::Effect || !node->IsEmpty())
            AddNode(std::move(node));
    });
}

void CVxGraph::ReadConnectionTable(CVxXmlStreamReader& reader)
{
    VxReadXmlChildren(reader, [&] {
        if (isGraphStartTag(reader, "connection"))
            ReadConnection(reader);
        // Runs for connections too: ReadConnection looks only at the attributes and leaves the
        // element to be consumed here.
        reader.skipCurrentElement();
    });
}

void CVxGraph::ReadConnection(CVxXmlStreamReader& reader)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    const CVxStringRef source = attributes.value(CVxLatin1String("srcNodePin"));
    const CVxStringRef destination = attributes.value(CVxLatin1String("dstNodePin"));
    if (source.isEmpty() || destination.isEmpty())
        return;
    const SGraphPinReference input = graphPinReference(destination, ":INPUT1");
    CVxGraphNode* node = m_nodeIndex.Find(input.nodeId);
    SVxGraphPin* pin = node ? node->InputPin(input.pinName) : nullptr;
    if (!pin) {
        CVxMessageLogger().error() << "Invalid graph connection: " << source << " ----> " << destination;
        return;
    }
    const SGraphPinReference output = graphPinReference(source, ":OUTPUT1");
    // An input pin holds one connection, so a later one to the same pin replaces it when its
    // source node is known; an output pin may feed several inputs.
    if (CVxGraphNode* sourceNode = m_nodeIndex.Find(output.nodeId))
        pin->connection = sourceNode->OutputPin(output.pinName);
}

void CVxGraph::AddNode(std::unique_ptr<CVxGraphNode> node)
{
    if (node->kind() == CVxGraphNode::Source)
        m_sourceNodes.push_back(static_cast<CVxGraphSourceNode*>(node.get()));
    else
        m_effectNodes.push_back(static_cast<CVxGraphEffectNode*>(node.get()));
    // The lists and the index take the raw pointer before the move below empties node; the object
    // itself stays where it is.
    m_nodeIndex.Insert(node.get());
    m_nodes.push_back(std::move(node));
}

SVxGraphPin* CVxGraph::NewPin()
{
    // Adding at the end of a deque leaves its other elements in place, so pin pointers already
    // handed out stay valid.
    return &m_pins.emplace_back();
}

SVxGraphPin* CVxGraph::ResolveOutputPin(const CVxString& reference) const
{
    const SGraphPinReference output = graphPinReference(CVxStringRef(&reference, 0, reference.size()), ":OUTPUT1");
    CVxGraphNode* node = m_nodeIndex.Find(output.nodeId);
    return node ? node->OutputPin(output.pinName) : nullptr;
}
