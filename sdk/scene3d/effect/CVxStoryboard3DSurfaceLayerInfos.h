#pragma once

#include "CVxStoryboard3DLayerInfo.h"
#include "CVxVector3D.h"

#include <array>

class CQelStd140Writer;
class CVx3DGeometryBufferCache;
class CVxExpressionVarCtx;

// A surface given by four corners: a flat axis-aligned rectangle is drawn as a placed plane, any
// other as the patch grid that the vertex stage bends.
class CVxStoryboard3DBilinearSurfaceLayerInfo final : public CVxStoryboard3DSinglePartLayerInfo {
public:
    using CVxStoryboard3DSinglePartLayerInfo::CVxStoryboard3DSinglePartLayerInfo;
    std::int32_t GetType() const override { return BilinearSurfaceKind; }
    bool Build(CVx3DGeometryBufferCache* cache, CVxExpressionVarCtx* variables);
    SVxStoryboard3DTexWindow FitTexCoords(float textureWidth, float textureHeight) const override;
    // The surface as a bicubic patch with straight edges.
    void WritePatch(CQelStd140Writer* writer) const;

private:
    CVxVector3D m_upperLeft;
    CVxVector3D m_lowerLeft;
    CVxVector3D m_upperRight;
    CVxVector3D m_lowerRight;
    std::int32_t m_fillMode = 2;
};

// Corners in the order upper left, lower left, lower right, upper right, each with absolute
// backward and forward control points.
class CVxStoryboard3DBicubicSurfaceLayerInfo final : public CVxStoryboard3DSinglePartLayerInfo {
public:
    using CVxStoryboard3DSinglePartLayerInfo::CVxStoryboard3DSinglePartLayerInfo;
    std::int32_t GetType() const override { return BicubicSurfaceKind; }
    bool Build(CVx3DGeometryBufferCache* cache, CVxExpressionVarCtx* variables);
    void WritePatch(CQelStd140Writer* writer) const;

private:
    std::array<CVxVector3D, 4> m_endPoints;
    std::array<CVxVector3D, 4> m_backward;
    std::array<CVxVector3D, 4> m_forward;
};
