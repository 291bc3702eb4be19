#include "CVxGraphSourceNode.h"

namespace {

std::int32_t graphCafLoopMode(const CVxStringRef& text, std::int32_t fallback)
{
    const struct {
        const char* word;
        std::int32_t mode;
    } modes[] = { { "repeat", 1 }, { "mirror", 2 }, { "repeatLastFrame", 3 }, { "none", 0 }, { "default", -1 } };
    for (const auto& entry : modes) {
        if (text == CVxLatin1String(entry.word))
            return entry.mode;
    }
    return fallback;
}

} // namespace

CVxGraphSourceNode::CVxGraphSourceNode(CVxGraph* graph)
    : CVxGraphNode(Source, graph)
{
}

void CVxGraphSourceNode::ReadFromXml(CVxXmlStreamReader& reader)
{
    {
        // Let go before the element is skipped: a list still held makes the reader copy its buffers
        // at every later tag.
        const CVxXmlStreamAttributes attributes = reader.attributes();
        setId(attributes.value(CVxLatin1String("id")).toString());
        m_source = attributes.value(CVxLatin1String("source")).toString();
        if (m_source.endsWith(CVxLatin1String(".caf"), Vx::IgnoreCase))
            m_cafLoopMode = graphCafLoopMode(attributes.value(CVxLatin1String("cafLoopMode")), m_cafLoopMode);
    }
    reader.skipCurrentElement();
}
