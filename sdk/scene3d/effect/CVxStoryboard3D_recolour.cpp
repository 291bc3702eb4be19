// Model textures recoloured for the frame through the storyboard filters "fillColor" and
// "colorOffset", which the effect drives with one parameter set each.
#include "CVxStoryboard3D.h"

#include "CVxStoryboard3DEffectContext.h"
#include "CVxStoryboard3DLayer.h"
#include "CVxStoryboard3DSceneLayerInfo.h"
#include "CVxStoryboard3DSceneStore.h"
#include "CVxStoryboard3DSceneTexControlInfo.h"
#include "CVxStoryboard3DTextureInfo.h"
#include "CVxStoryboardFilterManager.h"
#include "CVxStoryboardParamSet.h"
#include "IVxVideoFrame.h"
#include "QelRetain.h"

namespace {

using Slot = CVxStoryboard3DSceneLayerInfo;

// The colour of the texture info's first entry that begins the file name of path, the part after
// its last separator; null without one.
const SVxColor* storyboard3DTintOf(const CVxStoryboard3DTextureInfo& info, const CVxString& path)
{
    // The later of the two separators counts, so a path that mixes them, such as a/b\skin.png,
    // still gives skin.png.
    const int separator = std::max(path.lastIndexOf(CVxLatin1String("/")), path.lastIndexOf(CVxLatin1String("\\")));
    const CVxString fileName = path.mid(separator + 1);
    for (const auto& entry : info.colours()) {
        // The first match wins, so order matters: an entry "body" ahead of "body_arm" also takes
        // body_arm.png. The pointer refers into info and lives no longer than its entries.
        if (fileName.startsWith(entry.first))
            return &entry.second;
    }
    return nullptr;
}

} // namespace

void CVxStoryboard3D::PrepareTextureControl(
    SVxStoryboard3DRenderState* state, CVxStoryboard3DEffectContext* context, const CVxStoryboard3DSceneLayerInfo& item)
{
    for (std::size_t s = 0; s < Slot::SlotCount; ++s) {
        const SVx3DModelTextureSlot& slot = item.material.textureSlots[s];
        // An animated diffuse slot is handled like the other animated slots and never takes the
        // layer's control colour.
        const bool diffuse = s == Slot::DiffuseSlot && !slot.animated;
        if (!diffuse && !slot.animated)
            continue;
        // Input references and unreadable files have no entry; a path shared by items is
        // recoloured once.
        const auto texture = state->modelTextures.find(slot.path);
        // The null entry claims the path before a colour is looked up. The first item to reach a
        // path thus settles it, even if no colour is found or the filter fails.
        if (texture == state->modelTextures.end() || !state->recolouredTextures.emplace(slot.path, nullptr).second)
            continue;
        SVxColor colour;
        std::int32_t mode = CVxStoryboard3DTextureInfo::FillColour;
        // A still diffuse texture takes the colour set for its layer's id and is filled with it.
        // With no texture control it falls to the file name tints, as animated slots do, and those
        // bring their own mode.
        if (diffuse && state->textureControl) {
            const auto& controls = state->textureControl->controls();
            const auto found = controls.find(item.layer()->id());
            if (found == controls.end())
                continue;
            const CVxVector4D& c = found->second.vector;
            colour = { c.x, c.y, c.z, c.w };
        } else if (state->textureInfo) {
            const SVxColor* tint = storyboard3DTintOf(*state->textureInfo, slot.path);
            if (!tint)
                continue;
            colour = *tint;
            mode = state->textureInfo->mode();
        } else {
            continue;
        }
        CVxComPtr<IVxVideoFrame> frame;
        if (!RecolourTexture(*state, context, texture->second.get(), colour, mode, &frame))
            continue;
        // Replacing the map entry is what makes later lookups of this path find the recoloured
        // texture. It holds its own reference, and the frame is kept beside it in the state.
        texture->second = QelRetain(frame->GetTexture());
        state->recolouredTextures[slot.path] = frame;
    }
}

bool CVxStoryboard3D::RecolourTexture(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
    CQelTexture* texture, const SVxColor& colour, std::int32_t mode, CVxComPtr<IVxVideoFrame>* out)
{
    // Clearing the output first means that an early return never leaves an older frame with the
    // caller.
    out->reset();
    if (!m_filterManager || !texture)
        return false;
    const bool offset = mode == CVxStoryboard3DTextureInfo::AddColourOffset;
    // One parameter set is kept per filter, index 1 for the offset and 0 for any other mode. It is
    // created on first use and reused for later textures.
    std::unique_ptr<CVxStoryboardParamSet>& filter = m_recolourFilters[offset ? 1 : 0];
    if (!filter) {
        CVxStoryboardParamRegistry* registry = m_sceneStore->paramRegistry();
        const CVxStoryboardEffectDef* definition
            = registry->FindEffectDef(CVxString(offset ? "colorOffset" : "fillColor"));
        // The set is not created without a definition, so the next call looks it up again.
        if (!definition)
            return false;
        filter = std::make_unique<CVxStoryboardParamSet>(registry);
        filter->SetEffectDef(definition);
    }
    SVxStoryboardParamValue value;
    value.name = CVxString("color");
    value.type = VxStoryboardParamColor;
    value.color = colour;
    // The set still holds the previous texture's colour, so this must come before the filter is
    // applied.
    filter->SetValue(value);
    m_filterManager->ApplyInputFilters({ filter.get() }, context->filterContext(), state.sceneTime, state.sdrGain, 1.0f,
        state.resourceFolder, texture, TextureBounding(*texture), nullptr, nullptr, out);
    // A frame without a texture counts as failure, since the caller goes on to retain that
    // texture.
    return *out && (*out)->GetTexture();
}
