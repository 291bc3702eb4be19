#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoFrame.h"
#include "SVxEffectInfo.h"

#include <vector>

class IVxVideoEffect;
class IVxVideoEffectResourceManager;

// The effect an input is prepared for. Plain value; the pointers are not owned.
struct SVxEffectRecord {
    IVxVideoEffect* effect = nullptr;
    SVxEffectInfo info;
    IVxVideoEffectResourceManager* resourceManager = nullptr;
};

// The inputs of one render, each held once; null where the input is null.
using VxPreparedInputs = std::vector<CVxComPtr<IVxVideoFrame>>;

// Raw pointers to the prepared inputs, for the effect's calls.
std::vector<IVxVideoFrame*> VxInputPointers(const VxPreparedInputs& inputs);

// Brings each input to the target geometry where the effect's flags ask for the output's pixel
// aspect ratio, proxy scale or position, and to the target rotation: a matching input is passed on,
// another is uploaded if needed and drawn by "gpu_resizer" into a new GPU frame.
VxResult MatchInputGeometry(IVxVideoFrame* const* inputs, std::uint32_t count, const SVxEffectRecord& effect,
    const SVxRational& targetAspect, const SVxRational& targetProxy, const SVxImagePosition& targetPosition,
    int targetRotation, VxPreparedInputs* out);

// Brings each input to the memory and a pixel format the effect takes: GPU effects get uploads of
// host inputs, host effects downloads of GPU inputs and host conversions of formats they refuse.
VxResult NegotiateInputFormats(
    IVxVideoFrame* const* inputs, std::uint32_t count, const SVxEffectRecord& effect, VxPreparedInputs* out);
