/*
 * Describes one model mesh to the draw passes as a single part, its record placed by meshMatrix. A
 * shadow needs both the material's switch and the base class's consent.
 */
#include "CVxStoryboard3DSceneLayerInfo.h"

CVxStoryboard3DSceneLayerInfo::CVxStoryboard3DSceneLayerInfo(CVxStoryboard3DLayer* layer, double time)
    : CVxStoryboard3DLayerInfo(layer, time)
{
    setGeometry({}, false);
}

void CVxStoryboard3DSceneLayerInfo::AppendMeshParts(std::vector<SVx3DMeshPart>* parts) const
{
    parts->push_back({ record, meshMatrix });
}

bool CVxStoryboard3DSceneLayerInfo::IsShadowReceiver() const
{
    return material.shadowReceiver && CVxStoryboard3DLayerInfo::IsShadowReceiver();
}

bool CVxStoryboard3DSceneLayerInfo::IsShadowCaster() const
{
    return material.shadowCaster && CVxStoryboard3DLayerInfo::IsShadowCaster();
}

bool CVxStoryboard3DSceneLayerInfo::HasMaps() const
{
    // Counts bound textures, not named slots, so the answer holds only once they are set.
    // Reflection and specular maps do not count.
    for (const std::size_t slot :
        { NormalSlot, EmissiveSlot, RoughnessSlot, MetalnessSlot, AmbientOcclusionSlot, IrradianceSlot, PrefilteredSlot }) {
        if (material.textures[slot])
            return true;
    }
    return false;
}
