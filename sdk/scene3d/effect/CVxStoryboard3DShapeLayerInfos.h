#pragma once

#include "CVxStoryboard3DLayerInfo.h"

class CVx3DGeometryBufferCache;
class CVxExpressionVarCtx;

// Whether a layer of the shading mode draws the shapes without normals.
bool VxStoryboard3DSimpleShape(std::int32_t shadingMode);

// A plane sized to its picture.
class CVxStoryboard3DPlaneLayerInfo final : public CVxStoryboard3DSinglePartLayerInfo {
public:
    using CVxStoryboard3DSinglePartLayerInfo::CVxStoryboard3DSinglePartLayerInfo;
    std::int32_t GetType() const override { return PlaneKind; }
    bool Build(CVx3DGeometryBufferCache* cache, float width, float height);
};

class CVxStoryboard3DCubeLayerInfo final : public CVxStoryboard3DSinglePartLayerInfo {
public:
    using CVxStoryboard3DSinglePartLayerInfo::CVxStoryboard3DSinglePartLayerInfo;
    std::int32_t GetType() const override { return CubeKind; }
    // Reads "width", "height", "depth" and "fillMode" at the info's time.
    bool Build(CVx3DGeometryBufferCache* cache, CVxExpressionVarCtx* variables);
    // In crop mode every face shows the middle of the texture at its own aspect.
    SVxStoryboard3DTexWindow FitTexCoords(float textureWidth, float textureHeight) const override;

    bool crops() const { return m_fillMode == 0; }

private:
    float m_width = 0;
    float m_height = 0;
    float m_depth = 0;
    std::int32_t m_fillMode = 2;
};

class CVxStoryboard3DSphereLayerInfo final : public CVxStoryboard3DSinglePartLayerInfo {
public:
    using CVxStoryboard3DSinglePartLayerInfo::CVxStoryboard3DSinglePartLayerInfo;
    std::int32_t GetType() const override { return SphereKind; }
    bool Build(CVx3DGeometryBufferCache* cache, float radius);

private:
    float m_radius = 0;
};
