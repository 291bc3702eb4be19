#pragma once

#include "CVxString.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The nine makeup types (lip to eyeball) and what belongs to each: the bit in the custom-makeup
// mask, the package slot of the context, the parameters of package id, colour and intensity, and the
// prefix of the 3D scene textures it tints.

constexpr std::int32_t kVxMakeupTypeCount = 9;
constexpr std::int32_t kVxMakeupTypeBits = 511;
constexpr std::int32_t kVxMakeupCompoundSlot = 0;

struct SVxMakeupType {
    const char* name;
    std::int32_t bit;
    std::int32_t index;
    std::int32_t packageSlot;
    std::int32_t packageIdParam;
    std::int32_t colourParam;
    std::int32_t intensityParam;
    const char* tintPrefix;
};

// By type index, lip first.
const std::array<SVxMakeupType, kVxMakeupTypeCount>& VxMakeupTypes();
// The order the types are drawn in, later ones over earlier ones: brighten first, eyeball last.
const std::array<const SVxMakeupType*, kVxMakeupTypeCount>& VxMakeupDrawingOrder();
// Null for a name that is no type (names match case-sensitively).
const SVxMakeupType* VxFindMakeupType(const CVxString& name);
// -1 for a name that is no type.
std::int32_t VxMakeupTypeIndexOf(const CVxString& name);
// Empty outside 0 to 8.
CVxString VxMakeupTintPrefix(std::int32_t typeIndex);
// The application's resources that hold each type's 3D scene for custom makeups.
constexpr const char* kVxMakeupSceneFolder = ":/ar/makeup";
// The type's scene there, "<folder>/<name>.xml".
CVxString VxMakeupTypeScene(const CVxString& typeName);

// A point of a region polygon: (point set, landmark index) into the projected landmarks.
using VxMakeupPolygon = std::vector<std::pair<std::int32_t, std::int32_t>>;
// The polygons a type's regional layers stay inside, for the 106-landmark or the 240-landmark
// layout; only "lip" has any.
const std::vector<VxMakeupPolygon>& VxMakeupRegionPolygons(const CVxString& typeName, bool landmarks240);
