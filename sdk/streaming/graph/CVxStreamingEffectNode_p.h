#pragma once

#include "CVxBaseStreamingGraphNode_p.h"
#include "CVxByteArray.h"

// A node that renders one effect, named by its internal name, over its inputs. It may hold the
// detection results of the frame it shows, and may ask to run a step after the whole frame has
// rendered.
class CVxStreamingEffectNode : public CVxBaseStreamingGraphNode {
public:
    CVxStreamingEffectNode(CVxStreamingVideoGraph* graph, std::uint32_t inputCount, CVxByteArray effectName);

    std::int32_t GetCategory() const override { return VxGraphNodeEffect; }
    // Before the frame's first render and after the whole frame rendered; nothing here.
    virtual void PreRender() { }
    virtual void PostRender() { }

    const CVxByteArray& EffectName() const { return m_effectName; }
    // Replaces the results held before.
    void AttachDetectionData(IUnknown* data);
    IUnknown* DetectionData() const { return m_detectionData.get(); }
    bool NeedsPostRender() const { return m_needsPostRender; }
    void SetNeedsPostRender() { m_needsPostRender = true; }

private:
    const CVxByteArray m_effectName;
    CVxComPtr<IUnknown> m_detectionData;
    bool m_needsPostRender = false;
};
