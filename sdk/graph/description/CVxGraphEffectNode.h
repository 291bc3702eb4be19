#pragma once

#include "CVxGraphNode.h"
#include "CVxGraphParamSet.h"

#include <optional>

// A graph effect applied to the pictures at its inputs during its active span.
class CVxGraphEffectNode final : public CVxGraphNode {
public:
    explicit CVxGraphEffectNode(CVxGraph* graph);
    ~CVxGraphEffectNode() override;

    // Reads the timing, then the graph effect and its values against the graph's registry; an
    // effect name without a template is logged and leaves the node without parameters.
    void ReadFromXml(CVxXmlStreamReader& reader) override;
    bool IsEmpty() const override { return !m_paramSet.has_value(); }

    std::int32_t effectStart() const { return m_effectStart; }
    std::int32_t effectDuration() const { return m_effectDuration; }
    bool repeats() const { return m_repeat; }
    std::int32_t repeatInterval() const { return m_repeatInterval; }
    bool allowsStretch() const { return m_allowStretch; }
    // Null when the node named no registered graph effect.
    CVxGraphParamSet* paramSet() const { return m_paramSet ? &*m_paramSet : nullptr; }

private:
    std::int32_t m_effectStart = 0;
    std::int32_t m_effectDuration = 1;
    bool m_repeat = false;
    std::int32_t m_repeatInterval = 0;
    bool m_allowStretch = false;
    // In the node rather than a block of its own: a graph holds thousands of effect nodes. Mutable,
    // as the set's getters write its time variable.
    mutable std::optional<CVxGraphParamSet> m_paramSet;
};
