#pragma once

#include "CVxLightUnknown.h"

#include <vector>

class CVxStoryboardParamSet;
class IVxEffectContext;
class IVxVideoFrame;
struct SVxStoryboardResourceFolder;

// What a text track's drawing asks of the storyboard filters above when the track carries
// storyboard effects: run them over the frame of a component. The filter manager implements it;
// the storyboard effect hands its stage to the text drawing, which draws the components directly
// when it has none. Called on the rendering thread of the storyboard effect.
class IVxTextTrackEffectStage {
public:
    // The effects in order over input, each free to change the frame's size (limited to
    // maxTextureSize); effectContext is the storyboard effect context, whose instance contexts the
    // effects read through. *out receives the result with one reference: input itself when no
    // effect applies, null when an effect's output geometry could not be worked out.
    virtual void RunTrackEffects(const std::vector<CVxStoryboardParamSet*>& effects, IVxEffectContext* effectContext,
        double time, float hdrGain, float pixelsPerUnit, const SVxStoryboardResourceFolder& packageFolder,
        int maxTextureSize, IVxVideoFrame* input, CVxComPtr<IVxVideoFrame>* out)
        = 0;

protected:
    ~IVxTextTrackEffectStage() = default;
};
