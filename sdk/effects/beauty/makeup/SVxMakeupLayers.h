#pragma once

#include "CVxString.h"
#include "CVxVector4D.h"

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

// One material override of a package 3D layer, handed on to its scene.
struct SVxMakeupLayerMaterial {
    // The scene materials it overrides, matched by the 3D storyboard.
    CVxString materialName;
    // Orders the overrides of one material; the first of equal keys counts.
    std::int32_t key = 0;
    CVxString name;
    CVxString primaryTexture;
    // Taken in place of the primary one when the texture switch is off; may be empty.
    CVxString secondaryTexture;
    std::array<CVxString, 3> furtherTextures;
    // Diffuse, specular, ambient and emissive colours.
    std::array<CVxVector4D, 4> vectors;
    float shininess = 0;
    float reflectivity = 0;
    // Scaled by the type's intensity into the scene's opacity.
    float intensity = 0;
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
    // 3D layers.
    std::vector<SVxMakeupLayerMaterial> materials;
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
    // 3D layers: the blending mode of the scene layer, carried as a float.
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
