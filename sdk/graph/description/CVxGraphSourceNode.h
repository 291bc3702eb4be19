#pragma once

#include "CVxGraphNode.h"

// An image of the graph: one of the effect's inputs (":" + its number from 1) or a still or CAF
// file of the resource folder. Only its first output carries the picture.
class CVxGraphSourceNode final : public CVxGraphNode {
public:
    explicit CVxGraphSourceNode(CVxGraph* graph);

    void ReadFromXml(CVxXmlStreamReader& reader) override;
    bool IsEmpty() const override { return m_source.isEmpty(); }

    const CVxString& source() const { return m_source; }
    // The CAF texture cache's loop mode: 0 none, 1 repeat, 2 mirror, 3 repeat last frame, -1 the
    // file's own.
    std::int32_t cafLoopMode() const { return m_cafLoopMode; }

private:
    CVxString m_source;
    std::int32_t m_cafLoopMode = 1;
};
