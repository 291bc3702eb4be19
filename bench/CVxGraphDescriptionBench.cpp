// A generated 5 MB graph description of source and effect nodes with parameters, animations and
// connections read into a graph beside QXmlStreamReader walking the bare tokens of the same text.
#include "CVxGraph.h"
#include "CVxGraphRendererData.h"
#include "VxBenchFigures.h"
#include "VxBenchXmlCopy.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr std::size_t kGraphDocumentBytes = 5 * 1024 * 1024;

std::string graphNodes(int index)
{
    const std::string n = std::to_string(index);
    return "<sourceNode id=\"src" + n + "\" source=\"images/frame" + n + ".png\"/>"
        + "<effectNode id=\"blur" + n + "\" effectName=\"gaussianBlur\" effectStart=\"" + std::to_string(index * 10)
        + "\" effectDuration=\"2000\"><param name=\"radius\" value=\"" + std::to_string(index % 40)
        + "\"/><animation paramName=\"radius\"><key time=\"0\" value=\"0\"/><key time=\"1000\" value=\"12\" "
          "curveMode=\"inQuad\"/><key time=\"2000\" value=\"4\"/></animation></effectNode>"
        + "<effectNode id=\"blend" + n + "\" effectName=\"compositor\" repeat=\"true\" repeatInterval=\"100\">"
        + "<param name=\"blendMode\" value=\"normal,screen\"/><param name=\"opacity\" value=\"1,0.5\"/></effectNode>";
}

std::string graphConnections(int index)
{
    const std::string n = std::to_string(index);
    return "<connection srcNodePin=\"src" + n + "\" dstNodePin=\"blur" + n + "\"/>"
        + "<connection srcNodePin=\"blur" + n + ":OUTPUT1\" dstNodePin=\"blend" + n + ":INPUT1\"/>"
        + "<connection srcNodePin=\"src" + n + "\" dstNodePin=\"blend" + n + ":INPUT2\"/>";
}

const std::string& graphDocument()
{
    static const std::string document = [] {
        std::string nodes;
        std::string connections;
        int count = 0;
        while (nodes.size() + connections.size() < kGraphDocumentBytes) {
            nodes += graphNodes(count);
            connections += graphConnections(count);
            ++count;
        }
        return "<graph defaultOutputNodePin=\"blend" + std::to_string(count - 1) + "\"><nodeTable>" + nodes
            + "</nodeTable><connectionTable>" + connections + "</connectionTable></graph>";
    }();
    return document;
}

void BM_GraphDescription_Vx(benchmark::State& state)
{
    const std::string& document = graphDocument();
    const CVxByteArray bytes = CVxByteArray::fromRawData(document.data(), int(document.size()));
    const CVxRefPtr<CVxGraphRendererData> rendererData(new CVxGraphRendererData);
    const CBenchClock clock;
    for (auto _ : state) {
        CVxXmlStreamReader reader(bytes);
        reader.readNext();
        reader.readNext();
        const std::unique_ptr<CVxGraph> graph = CVxGraph::Create(rendererData.get(), reader);
        if (!graph || graph->effectNodes().empty())
            state.SkipWithError("the description lost its nodes");
        benchmark::DoNotOptimize(graph.get());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(document.size()));
    benchRecordFigure("graph-description-vx", clock.cpuSeconds() / double(state.iterations()));
}

void BM_GraphDescription_QtTokens(benchmark::State& state)
{
    benchRunQtXmlTokensRow(state, graphDocument(), "graph-description-qt-tokens");
    benchReportRatio(state, "vx/qt", "graph-description-vx", "graph-description-qt-tokens");
}

} // namespace

BENCHMARK(BM_GraphDescription_Vx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphDescription_QtTokens)->Unit(benchmark::kMillisecond);
