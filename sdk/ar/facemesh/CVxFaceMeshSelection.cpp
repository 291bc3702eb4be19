/*
 * Chooses the model to draw from the effect's settings. SelectsNothing answers from the settings
 * alone, without loading a description, while Resolve fetches through the context, handing it the
 * shared store. For "Internal" the slots' descriptions are summed into one model that this object
 * owns and reuses.
 */
#include "CVxFaceMeshSelection_p.h"

#include "CVxFaceMeshContext_p.h"
#include "CVxFaceMeshModel.h"
#include "CVxFaceMeshObjectStore.h"
#include "IVxEffectSettings.h"
#include "VxFaceMeshSlots_p.h"
#include "VxWarpSlotParamIds_p.h"

#include <cmath>

namespace {

CVxString slotPath(IVxEffectSettings* settings, int slot)
{
    const CVxString path = settings->GetStringParam(VxFaceMeshSlotPathId(slot));
    if (!path.isEmpty())
        return path;
    // Slots with neither a path nor a built-in file give an empty string, which Combine skips.
    const char* fallback = VxFaceMeshSlotDefaultFile(slot);
    return fallback ? CVxString(fallback) : CVxString();
}

float slotStrength(IVxEffectSettings* settings, int slot)
{
    return float(settings->GetFloatParam(VxWarpSlotParamId(kVxFaceMeshFirstStrengthId, slot)));
}

} // namespace

CVxFaceMeshSelection::CVxFaceMeshSelection()
    : m_store(std::make_shared<CVxFaceMeshObjectStore>())
    , m_combined(std::make_unique<CVxFaceMeshModel>())
{
}

CVxFaceMeshSelection::~CVxFaceMeshSelection() = default;

bool CVxFaceMeshSelection::SelectsNothing(IVxEffectSettings* settings)
{
    const CVxString use = settings->GetStringParam(800);
    if (use == CVxLatin1String("Internal")) {
        for (int slot = 0; slot < CVxFaceMeshContext::kSlots; ++slot) {
            // Strengths may be negative, hence the absolute value. The slot's file is not
            // considered: a strength of 0.5 on a slot without any file still counts as selecting
            // something.
            if (std::fabs(settings->GetFloatParam(VxWarpSlotParamId(kVxFaceMeshFirstStrengthId, slot))) > 1e-12)
                return false;
        }
        return true;
    }
    if (use == CVxLatin1String("External"))
        return settings->GetStringParam(100).isEmpty();
    if (use == CVxLatin1String("Test"))
        return settings->GetStringParam(200).isEmpty();
    // An unknown, non-empty use type gives false here, although Resolve returns null for it.
    return use.isEmpty();
}

CVxFaceMeshModel* CVxFaceMeshSelection::Resolve(IVxEffectSettings* settings, CVxFaceMeshContext* context)
{
    if (!context)
        return nullptr;
    const CVxString use = settings->GetStringParam(800);
    if (use == CVxLatin1String("Internal"))
        return Combine(settings, context);
    if (use == CVxLatin1String("External")) {
        const CVxString path = settings->GetStringParam(100);
        return path.isEmpty() ? nullptr
                              : context->GetExternalDescription(path, settings->GetBooleanParam(300), m_store);
    }
    if (use == CVxLatin1String("Test")) {
        const CVxString text = settings->GetStringParam(200);
        return text.isEmpty() ? nullptr : context->GetStringDescription(text, m_store);
    }
    return nullptr;
}

CVxFaceMeshModel* CVxFaceMeshSelection::Combine(IVxEffectSettings* settings, CVxFaceMeshContext* context)
{
    // The same model serves each call, so it must start from zero offsets or the previous render's
    // sum would be added again. It also means that a result is overwritten by the next call.
    m_combined->reset();
    for (int slot = 0; slot < CVxFaceMeshContext::kSlots; ++slot) {
        const CVxString path = slotPath(settings, slot);
        if (path.isEmpty())
            continue;
        // A slot whose description is not available adds nothing and does not stop the others; the
        // result is then still a model, not null. With strength 0.5, an offset of 4 adds 2.
        if (const CVxFaceMeshModel* description = context->GetInternalDescription(slot, path, m_store))
            m_combined->addWeighted(description, slotStrength(settings, slot));
    }
    return m_combined.get();
}
