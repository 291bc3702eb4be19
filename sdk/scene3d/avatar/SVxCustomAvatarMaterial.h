#pragma once

#include "CVxString.h"

#include <cstdint>

// One material of a material file: textures (joined to the file's folder), colours RGBA and the
// lighting numbers. Plain value.
struct SVxCustomAvatarMaterial {
    // The values of a material whose file gives none.
    void reset() { *this = SVxCustomAvatarMaterial(); }

    std::int32_t index = -1;
    CVxString name;
    CVxString diffuseTexture;
    CVxString reflectionTexture;
    CVxString normalTexture;
    CVxString specularTexture;
    float diffuseColor[4] = { 1, 1, 1, 1 };
    float specularColor[4] = { 1, 1, 1, 1 };
    float ambientColor[4] = { 0, 0, 0, 1 };
    float emissiveColor[4] = { 0, 0, 0, 1 };
    float shininess = 20;
    float reflectivity = 0;
    float opacity = 1;
};

// A material of a material info file, which names a second diffuse texture for the closed mouth.
struct SVxMaterialInfo : SVxCustomAvatarMaterial {
    CVxString mouthClosedDiffuseTexture;
};
