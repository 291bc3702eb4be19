// Reads a graph description against a registry of every graph template, then walks what it built.
// What must hold for any input: reading ends, a graph that is accepted has a source node and a
// default output pin, every connection leads to an output pin of a node of the graph, and freeing
// the graph leaves nothing behind.
#include "CVxGraph.h"
#include "CVxGraphRendererData.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void checkGraphPins(const CVxGraph& graph, CVxGraphNode* node)
{
    for (int number = 1; number <= node->inputPinCount(); ++number) {
        const SVxGraphPin* pin = node->InputPinAt(number);
        if (!pin || !pin->connection)
            continue;
        if (pin->connection->direction != SVxGraphPin::Output || !pin->connection->owner
            || pin->connection->owner->graph() != &graph)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16))
        return 0;
    static CVxRefPtr<CVxGraphRendererData> rendererData(new CVxGraphRendererData);
    CVxXmlStreamReader reader(CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size)));
    while (!reader.atEnd() && reader.readNext() != CVxXmlStreamReader::StartElement) { }
    if (reader.atEnd())
        return 0;
    const std::unique_ptr<CVxGraph> graph = CVxGraph::Create(rendererData.get(), reader);
    if (!graph)
        return 0;
    if (graph->sourceNodes().empty() || !graph->defaultOutputPin() || graph->duration() < 1)
        std::abort();
    for (CVxGraphSourceNode* node : graph->sourceNodes())
        checkGraphPins(*graph, node);
    for (CVxGraphEffectNode* node : graph->effectNodes())
        checkGraphPins(*graph, node);
    return 0;
}
