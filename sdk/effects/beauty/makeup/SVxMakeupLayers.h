#pragma once

#include "CVxString.h"

#include <array>
#include <cstdint>
#include <vector>

// The makeup layers as the makeup context holds them, read by the makeup effect to configure the
// sub-effects that draw them. Plain values; the context owns them and keeps them alive while its
// lock is held.

enum EVxMakeupPackageLayerKind : std::int32_t {
    VxMakeupLayer3D = 0,
    VxMakeupLayer2D = 1,
    VxMakeupLayerDistortion = 2,
    VxMakeupLayerHighlight = 3,
};

enum EVxCustomMakeupLayerKind : std::int32_t {
    VxCustomMakeupLayer3D = 0,
    VxCustomMakeupLayerLut = 1,
};

// One layer of a downloaded makeup package.
struct SVxMakeupPackageLayer {
    std::int32_t id = 0;
    std::int32_t kind = VxMakeupLayer2D;
    // A file name relative to the package folder.
    CVxString source;
    // 2D layers: drawn inside the type's region only.
    bool regional = false;
    // Distortion and highlight layers.
    float intensity = 0;
};

// The layers of one makeup type in a package, with what they share from the package's entry.
struct SVxMakeupPackageLayerSet {
    CVxString typeName;
    // Straight colour; alpha 1 when the package gives three components.
    std::array<float, 4> colour {};
    CVxString folder;
    std::vector<SVxMakeupPackageLayer> layers;
};

struct SVxCustomMakeupLayer {
    std::int32_t id = 0;
    float intensity = 0;
    std::int32_t kind = VxCustomMakeupLayerLut;
    // The scene texture of a 3D layer, or the lookup table file of a colour-lookup layer.
    CVxString source;
    std::array<float, 4> colour {};
    float furtherValue = 0;
};

// The layers of one makeup type in the custom makeup.
struct SVxCustomMakeupLayerSet {
    CVxString typeName;
    // Where the layers' files are named: a package's folder or the application's resources.
    CVxString folder;
    std::array<float, 4> colour {};
    float intensity = 0;
    std::vector<SVxCustomMakeupLayer> layers;
};
