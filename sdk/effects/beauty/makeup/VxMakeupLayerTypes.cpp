/*
 * Holds the fixed tables that tie a makeup type's name, index, mask bit, package slot and
 * parameter numbers together, and answers lookups from them. The tables are local statics, built
 * on first use and unchanged afterwards, so the references and pointers handed out stay valid. The
 * drawing order is a second table that points into the first, so the types must keep their place
 * in memory.
 */
#include "VxMakeupLayerTypes.h"

namespace {

VxMakeupPolygon makeupPolygonOf(std::int32_t set, std::initializer_list<std::int32_t> indices)
{
    VxMakeupPolygon polygon;
    for (const std::int32_t index : indices)
        polygon.emplace_back(set, index);
    return polygon;
}

// Landmarks first to last, then last2 down to first2, of set 2.
VxMakeupPolygon makeupOutlineOf(std::int32_t first, std::int32_t last, std::int32_t last2, std::int32_t first2)
{
    VxMakeupPolygon polygon;
    // Running the second range backwards keeps the outline in one ring: 70 to 86, then 103 down to
    // 87, gives 34 points.
    for (std::int32_t i = first; i <= last; ++i)
        polygon.emplace_back(2, i);
    for (std::int32_t i = last2; i >= first2; --i)
        polygon.emplace_back(2, i);
    return polygon;
}

} // namespace

const std::array<SVxMakeupType, kVxMakeupTypeCount>& VxMakeupTypes()
{
    static const std::array<SVxMakeupType, kVxMakeupTypeCount> types = [] {
        const char* const names[] = { "lip", "eyebrow", "eyeshadow", "eyelash", "eyeliner", "blusher", "shadow",
            "brighten", "eyeball" };
        const char* const prefixes[] = { "makeup_lip_", "makeup_eyebrow_", "makeup_eyeshadow_", "makeup_eyelash_",
            "makeup_eyeliner_", "makeup_blusher_", "makeup_shadow_", "makeup_brighten_", "makeup_eyeball_" };
        std::array<SVxMakeupType, kVxMakeupTypeCount> made {};
        // For i = 2, eyeshadow gets bit 4, slot 3 and parameters 1100, 2000 and 2900. Slots start
        // at 1 because 0 is the compound slot. A tenth type would make the parameter ranges
        // overlap, as 900 + 900 is already 1800.
        for (std::int32_t i = 0; i < kVxMakeupTypeCount; ++i)
            made[std::size_t(i)] = { names[i], 1 << i, i, i + 1, 900 + 100 * i, 1800 + 100 * i, 2700 + 100 * i,
                prefixes[i] };
        return made;
    }();
    return types;
}

const std::array<const SVxMakeupType*, kVxMakeupTypeCount>& VxMakeupDrawingOrder()
{
    static const std::array<const SVxMakeupType*, kVxMakeupTypeCount> order = [] {
        // Must name each type index once: brighten, eyelash, lip, eyeshadow, eyebrow, eyeliner,
        // blusher, shadow, eyeball.
        const std::int32_t indices[] = { 7, 3, 0, 2, 1, 4, 5, 6, 8 };
        std::array<const SVxMakeupType*, kVxMakeupTypeCount> made {};
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = &VxMakeupTypes()[std::size_t(indices[i])];
        return made;
    }();
    return order;
}

const SVxMakeupType* VxFindMakeupType(const CVxString& name)
{
    for (const SVxMakeupType& type : VxMakeupTypes()) {
        if (name == CVxString(type.name))
            return &type;
    }
    return nullptr;
}

std::int32_t VxMakeupTypeIndexOf(const CVxString& name)
{
    const SVxMakeupType* type = VxFindMakeupType(name);
    return type ? type->index : -1;
}

CVxString VxMakeupTintPrefix(std::int32_t typeIndex)
{
    if (typeIndex < 0 || typeIndex >= kVxMakeupTypeCount)
        return CVxString();
    return CVxString(VxMakeupTypes()[std::size_t(typeIndex)].tintPrefix);
}

const std::vector<VxMakeupPolygon>& VxMakeupRegionPolygons(const CVxString& typeName, bool landmarks240)
{
    // Both polygons contain landmarks 84, 90, 96 and 100, where they meet. This layout indexes
    // point set 0, the 240 one set 2.
    static const std::vector<VxMakeupPolygon> lips106 = {
        makeupPolygonOf(0, { 84, 85, 86, 87, 88, 89, 90, 100, 99, 98, 97, 96 }),
        makeupPolygonOf(0, { 84, 96, 103, 102, 101, 100, 90, 91, 92, 93, 94, 95 }),
    };
    static const std::vector<VxMakeupPolygon> lips240 = {
        makeupOutlineOf(70, 86, 103, 87),
        makeupOutlineOf(104, 118, 133, 119),
    };
    static const std::vector<VxMakeupPolygon> none;
    if (!(typeName == CVxString("lip")))
        return none;
    return landmarks240 ? lips240 : lips106;
}

CVxString VxMakeupTypeScene(const CVxString& typeName)
{
    // For "lip" this gives ":/ar/makeup/lip.xml".
    return CVxString(kVxMakeupSceneFolder) + CVxString("/") + typeName + CVxString(".xml");
}
