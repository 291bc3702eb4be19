/*
 * Walks the types in drawing order and picks at most one layer set for each, pointing into the
 * context rather than copying.
 */
#include "VxMakeupLayerSets.h"

#include "IVxMakeupContext.h"
#include "VxMakeupLayerTypes.h"

std::vector<SVxMakeupLayerSetEntry> VxSelectMakeupLayerSets(IVxMakeupContext* context, std::int32_t mask)
{
    std::vector<SVxMakeupLayerSetEntry> entries;
    if (!context)
        return entries;
    for (const SVxMakeupType* type : VxMakeupDrawingOrder()) {
        const CVxString name(type->name);
        if ((mask & type->bit) && context->HasCustomMakeup()) {
            if (const SVxCustomMakeupLayerSet* set = context->CustomLayerSet(name))
                entries.push_back({ type, nullptr, set, true });
            continue;
        }
        // A compound package takes the place of the single ones: a type it lacks gets no entry,
        // even if the type's own package has one.
        const std::int32_t slot
            = context->HasPackage(kVxMakeupCompoundSlot) ? kVxMakeupCompoundSlot : type->packageSlot;
        if (const SVxMakeupPackageLayerSet* set = context->PackageLayerSet(slot, name))
            entries.push_back({ type, set, nullptr, false });
    }
    return entries;
}
