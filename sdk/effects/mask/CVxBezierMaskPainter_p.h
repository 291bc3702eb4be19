#pragma once

#include "CVxLightUnknown.h"
#include "CVxMaskPasses_p.h"
#include "CVxMatrix4x4.h"
#include "CVxPathRenderer.h"
#include "IVxVideoEffect.h"
#include "SVxBezierPoint.h"
#include <memory>

class IVxVideoEffectResourceManager;

// One closed Bezier shape of a mask and what is done to it: opacity scales its coverage before
// the expansion (grown by a positive distance, shrunk by a negative one) and the feathering. Plain
// value.
struct SVxMaskShape {
    const VxBezierPathNodes* nodes = nullptr;
    float featherX = 0;
    float featherY = 0;
    float expansion = 0;
    float opacity = 1;
    bool antialias = true;
};

// Draws the Bezier masks of "bezier mask" and "multi bezier mask": the path renderer's fill of the
// flattened shape (coverage in all four channels), the expansion and the feathering through "box
// blur" by name; its mask passes serve the effects' final steps.
//
// Lives on its effect's rendering thread; every call but the constructor with the effect's QELA
// context current.
class CVxBezierMaskPainter {
public:
    CVxBezierMaskPainter();
    ~CVxBezierMaskPainter();

    // False when the path renderer cannot be made.
    bool Init();
    void Prepare();
    void Release();

    // For one render: the effect's manager and sub-effects, and the geometry of the frame that the
    // masks are drawn for.
    void Begin(IVxVideoEffect* effect, IVxVideoEffectResourceManager* manager, std::int32_t creationFlag,
        IVxVideoFrame* output);
    // A new frame like the output (transparent or undefined); null when it cannot be had.
    CVxComPtr<IVxVideoFrame> NewMaskFrame() const;

    // The shape's mask: drawn straight into target when lastStep and no step reads a previous
    // result, else into new frames; the frame that holds it is answered, null when a frame or a
    // pass could not be had. No nodes (or none with finite coordinates) clear the target, which
    // is answered: the target comes back only when the mask is complete in it.
    CVxComPtr<IVxVideoFrame> DrawShape(const SVxMaskShape& shape, IVxVideoFrame* target, bool lastStep);
    CVxMaskPasses& Passes() { return m_passes; }

private:
    bool Clear(IVxVideoFrame* frame) const;
    bool FillPath(IVxVideoFrame* target, CVxGraphicsPath* path, float opacity, bool antialias, bool clear);
    bool RunFeatherPass(IVxVideoFrame* source, IVxVideoFrame* target, float radius, bool horizontal);

    std::unique_ptr<CVxPathRenderer> m_pathRenderer;
    CVxMaskPasses m_passes;

    // Of the render under way.
    IVxVideoEffect* m_effect = nullptr;
    IVxVideoEffectResourceManager* m_manager = nullptr;
    std::int32_t m_creationFlag = 0;
    IVxVideoFrame* m_output = nullptr;
    SVxPathViewport m_viewport;
    CVxMatrix4x4 m_projection;
};
