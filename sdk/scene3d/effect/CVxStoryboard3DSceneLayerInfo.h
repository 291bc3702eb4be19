#pragma once

#include "CQelBuffer.h"
#include "CQelTexture.h"
#include "CVxMatrix4x4.h"
#include "CVxStoryboard3DLayerInfo.h"
#include "SVx3DModelMaterial.h"

#include <array>

struct SVx3DModelMesh;

// The draw item of one mesh instance of a model layer: the mesh's GPU record, where the draw walk
// placed it, and its material as the physically based pass reads it. Made by the model layer's
// evaluation; owned by the frame's draw list.
class CVxStoryboard3DSceneLayerInfo final : public CVxStoryboard3DLayerInfo {
public:
    // Texture slots of a material.
    enum ESlot : std::size_t {
        DiffuseSlot = 0,
        ReflectionSlot = 1,
        NormalSlot = 2,
        SpecularSlot = 3,
        EmissiveSlot = 4,
        RoughnessSlot = 5,
        MetalnessSlot = 6,
        AmbientOcclusionSlot = 7,
        IrradianceSlot = 8,
        PrefilteredSlot = 9,
        SlotCount = 10,
    };
    struct SMaterial {
        // What the slots name, and the textures the model pass bound for them this frame, or null.
        std::array<SVx3DModelTextureSlot, SlotCount> textureSlots;
        std::array<CVxRefPtr<CQelTexture>, SlotCount> textures;
        float normalMapIntensity = 1;
        float emissiveMapIntensity = 1;
        float diffuse[3] = { 1, 1, 1 };
        float ambient[3] = { 0, 0, 0 };
        float emissive[3] = { 0, 0, 0 };
        float specular[3] = { 1, 1, 1 };
        float shininess = 20;
        float roughness = 0.5f;
        float metalness = 0.5f;
        float ambientOcclusion = 1;
        float iblIntensity = 1;
        float iblRotationAngleY = 0;
        float opacity = 1;
        bool shadowReceiver = true;
        bool shadowCaster = true;
    };

    CVxStoryboard3DSceneLayerInfo(CVxStoryboard3DLayer* layer, double time);

    std::int32_t GetType() const override { return ModelMeshKind; }
    void AppendMeshParts(std::vector<SVx3DMeshPart>* parts) const override;
    std::int32_t GetTopology() const override { return record.topology; }
    std::int32_t GetAttributeFlags() const override { return record.attributeFlags; }
    // The material's switch and the layer's.
    bool IsShadowReceiver() const override;
    bool IsShadowCaster() const override;
    // A map besides the diffuse one asks for the advanced program.
    bool HasMaps() const;
    // The mesh's own box, which the meshMatrix places; a scene-wide shadow map is fitted to it.
    void setMeshBounds(const SVx3DBoundingBox& box) { setGeometry(box, false); }

    // References to the mesh's buffers.
    SVx3DVertexBufferDesc record;
    CVxMatrix4x4 meshMatrix;
    SMaterial material;
    const SVx3DModelMesh* mesh = nullptr;
    // The bone matrices of a GPU-skinned mesh, set by the model pass for the frame.
    CQelBuffer* boneWindow = nullptr;
    std::int32_t boneWindowOffset = 0;
};
