#pragma once

#include "CVxString.h"
#include "CVxVector4D.h"

#include <array>
#include <cstdint>
#include <vector>

// One texture of a model material: a file path inside the model's folder, an input reference
// (":N"), or, for the two image-based-lighting textureSlots, a list of cube faces, six a cube.
struct SVx3DModelTextureSlot {
    CVxString path; // empty: no texture
    std::vector<CVxString> cubeFaces;
    std::int32_t wrapU = 0; // 0 wrap, 1 clamp, 2 mirror, 3 decal
    std::int32_t wrapV = 0;
    float reflectivity = 1.0f;
    float normalIntensity = 1.0f;
    float emissiveIntensity = 1.0f;
    bool panoramic = true;
    bool animated = false; // the path names a ".caf" animation
};

// The material of one material index of a model file, after the companion's overrides.
struct SVx3DModelMaterial {
    enum ESlot : std::int32_t {
        DiffuseSlot = 0,
        ReflectionSlot = 1,
        NormalSlot = 2,
        SpecularSlot = 3,
        EmissiveSlot = 4,
        RoughnessSlot = 5,
        MetalnessSlot = 6,
        AmbientOcclusionSlot = 7,
        IblIrradianceSlot = 8,
        IblPrefilterSlot = 9,
        SlotCount = 10,
    };

    std::array<SVx3DModelTextureSlot, SlotCount> textureSlots;
    CVxVector4D diffuseColor { 1, 1, 1, 1 };
    CVxVector4D specularColor { 1, 1, 1, 1 };
    CVxVector4D ambientColor { 0, 0, 0, 1 };
    CVxVector4D emissiveColor { 0, 0, 0, 1 };
    float shininess = 20;
    float roughness = 0.5f;
    float metalness = 0.5f;
    float ambientOcclusion = 1;
    float iblIntensity = 1;
    float iblRotationAngleY = 0; // degrees in [0, 360)
    float opacity = 1;
    bool shadowReceiver = true;
    bool shadowCaster = true;
};
