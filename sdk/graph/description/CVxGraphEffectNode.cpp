/*
 * Fills an effect node from its element: first the timing, which also stretches the graph's
 * duration, then the effect's parameters, parsed with the node's duration at hand.
 */
#include "CVxGraphEffectNode.h"

#include "CVxGraph.h"
#include "CVxMessageLogger.h"
#include "VxGraphEffectElementReader.h"
#include "VxGraphXmlValues_p.h"

#include <algorithm>

CVxGraphEffectNode::CVxGraphEffectNode(CVxGraph* graph)
    : CVxGraphNode(Effect, graph)
{
}

CVxGraphEffectNode::~CVxGraphEffectNode() = default;

void CVxGraphEffectNode::ReadFromXml(CVxXmlStreamReader& reader)
{
    {
        // Let go before the children are read: a list still held makes the reader copy its buffers
        // at every later tag.
        const CVxXmlStreamAttributes attributes = reader.attributes();
        setId(attributes.value(CVxLatin1String("id")).toString());
        // Negative starts become 0 and durations below 1 become 1, so the active span is never
        // empty.
        m_effectStart = std::max(GraphXmlInteger(attributes, "effectStart"), 0);
        m_effectDuration = std::max(GraphXmlInteger(attributes, "effectDuration"), 1);
        m_repeat = GraphXmlBoolean(attributes, "repeat");
        if (m_repeat)
            m_repeatInterval = std::max(GraphXmlInteger(attributes, "repeatInterval"), 0);
        else
            m_allowStretch = GraphXmlBoolean(attributes, "allowStretch");
    }
    // Added as doubles because the sum of two 32-bit integers could overflow; start 500 with
    // duration 2000 reports 2500.
    graph()->ExtendDuration(double(m_effectStart) + double(m_effectDuration));

    m_paramSet.emplace(graph()->paramRegistry());
    ParseGraphEffectElement(&*m_paramSet, reader, m_effectDuration);
    if (!m_paramSet->graphTemplate()) {
        // The name comes from the set, so it is logged before the set is discarded.
        CVxMessageLogger().error() << "Invalid effect instance: " << m_paramSet->EffectName();
        m_paramSet.reset();
    }
}
