#pragma once

#include "CVxString.h"

#include <array>

class IVxEffectSettings;

constexpr std::size_t kVxCustomAvatarPartCount = 13;
constexpr std::size_t kVxCustomAvatarMaterialCount = 10;
constexpr std::size_t kVxCustomAvatarBackdropPart = 11;
constexpr std::size_t kVxCustomAvatarCameraPart = 12;

using VxCustomAvatarPartPaths = std::array<CVxString, kVxCustomAvatarPartCount>;
using VxCustomAvatarMaterialPaths = std::array<CVxString, kVxCustomAvatarMaterialCount>;

// The string parameter of each part slot and each material slot, in slot order.
extern const std::array<std::int32_t, kVxCustomAvatarPartCount> kVxCustomAvatarPartParams;
extern const std::array<std::int32_t, kVxCustomAvatarMaterialCount> kVxCustomAvatarMaterialParams;

// A path that a package hands in, kept only when it is a whole path that stays inside its own folder
// (no ".." step, no zero character); anything else reads as no path.
CVxString VxContainedPackageFile(const CVxString& path);

// The thirteen part paths of the settings. When hair (slot 2) and hat (slot 3) are both given and
// the hair's "_with_hat" and the hat's "_with_hair" variants both exist beside them, the pair of
// variants takes their place: each is only worn with the other.
VxCustomAvatarPartPaths VxReadCustomAvatarPartPaths(IVxEffectSettings* settings);
VxCustomAvatarMaterialPaths VxReadCustomAvatarMaterialPaths(IVxEffectSettings* settings);

// The file name with the suffix after its base name (up to the first dot), in the file's own folder;
// a name without a dot ends in the suffix and a dot.
CVxString VxCustomAvatarVariantPath(const CVxString& path, const char* suffix);
