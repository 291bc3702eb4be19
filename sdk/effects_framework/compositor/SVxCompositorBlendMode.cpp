#include "SVxCompositorBlendMode_p.h"

#include "VxBlendModes.h"

namespace {

// The blend shader of each mode; null where blend factors serve both kinds of target.
constexpr const char* kBlendShaders[kVxCompositorModeCount] = { nullptr, "Multiply", nullptr, "Screen", nullptr,
    "Exclusion", "Darken", "Burn", "LinearBurn", "Lighten", "Dodge", "Overlay", "SoftLight", "HardLight", "VividLight",
    "PinLight", "LinearLight", "HardMix", "Difference" };

CVxString shaderPath(const char* name)
{
    return CVxString(":/shaders/") + CVxString(name);
}

// The shared blend states number the same modes one higher, 0 being blending off.
std::int32_t blendStateMode(std::int32_t mode)
{
    return mode + 1;
}

} // namespace

std::unique_ptr<SVxCompositorBlendMode> VxMakeCompositorBlendMode(
    std::int32_t mode, bool halfFloat, const CQelContext* context)
{
    if (mode < 0 || mode >= kVxCompositorModeCount)
        return nullptr;
    auto record = std::make_unique<SVxCompositorBlendMode>();
    const char* shader = kBlendShaders[mode];
    const bool advanced = IsAdvancedBlendMode(blendStateMode(mode));
    // Screen and exclusion factors assume colours within 0 to 1, which half-float targets exceed.
    const bool blendShader
        = shader && (halfFloat || (advanced && VxBlendModeNeedsShader(context, blendStateMode(mode))));
    if (blendShader) {
        record->vertexShader = shaderPath("GpuCompositor.vert.zvc");
        record->fragmentShader = shaderPath("GpuCompositor") + CVxString(shader) + CVxString(".frag.zvc");
        record->twoTexture = true;
        return record;
    }
    FillBlendStateForMode(blendStateMode(mode), &record->blend);
    if (advanced) {
        record->vertexShader = shaderPath("GpuCompositorCopy.vert.zvc");
        record->fragmentShader = shaderPath("GpuCompositorCopy.frag.zvc");
        record->advancedEquation = true;
        return record;
    }
    record->vertexShader = shaderPath("DrawTexture2DWithRGBGain.vert.zvc");
    record->fragmentShader = shaderPath("DrawTexture2DWithRGBGain.frag.zvc");
    return record;
}
