#include "VxLoadGraphDescription.h"

#include "CVxFile.h"
#include "CVxMessageLogger.h"

namespace {

// "graph" must be the document element: other elements before it are skipped whole.
std::unique_ptr<CVxGraph> readGraphDocument(CVxGraphRendererData* rendererData, CVxXmlStreamReader& reader)
{
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement)
            continue;
        if (reader.name() == CVxLatin1String("graph"))
            return CVxGraph::Create(rendererData, reader);
        reader.skipCurrentElement();
    }
    return nullptr;
}

} // namespace

CVxGraph* LoadGraphDescriptionFile(CVxGraphRendererData* rendererData, const CVxString& path)
{
    CVxGraphDescriptionCache* cache = rendererData->descriptionCache();
    if (CVxGraph* cached = cache->Acquire(path))
        return cached;
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error() << "Failed to open graph description file " << path << " due to "
                                   << file.errorString();
        return nullptr;
    }
    CVxXmlStreamReader reader(&file);
    std::unique_ptr<CVxGraph> graph = readGraphDocument(rendererData, reader);
    file.close();
    if (!graph) {
        CVxMessageLogger().error() << "Invalid graph description file " << path;
        return nullptr;
    }
    CVxGraph* parsed = graph.get();
    // Another context cached the file meanwhile: its graph is the one to share, unless its last
    // user let go of it before this acquire, when the own parse is added after all.
    while (!cache->Add(path, graph)) {
        if (CVxGraph* cached = cache->Acquire(path))
            return cached;
    }
    return parsed;
}

std::unique_ptr<CVxGraph> LoadGraphDescriptionString(CVxGraphRendererData* rendererData, const CVxString& text)
{
    CVxXmlStreamReader reader(text);
    std::unique_ptr<CVxGraph> graph = readGraphDocument(rendererData, reader);
    if (!graph)
        CVxMessageLogger().error("Invalid graph description string.");
    return graph;
}
