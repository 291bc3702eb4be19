#pragma once

#include "Model3DFbxText.h"

#include <string>

// The built-in fake-face models: an oval face of quads skinned to 106 landmark bones "point_0" ..
// "point_105" (each vertex follows its nearest landmark), whole or cut to the region a makeup
// layer paints. Our own neutral shape; nothing here comes from a face scan.
namespace Model3DFakeFaces {

constexpr int kModelCount = 10;

// The resource path below ":/" of model i (0 the default face), as the detector manager names it.
const char* ResourcePath(int model);
Model3DFbx::SScene Scene(int model);

} // namespace Model3DFakeFaces
