/*
 * Builds the plane, cube and sphere of a layer from buffers held by the geometry cache. Each Build
 * has the cache fill the vertex description and local matrix, and sets the bounding box only when
 * that succeeds, so a caller must check the result before drawing. The cube also keeps its fill
 * mode for FitTexCoords, which therefore belongs after Build.
 */
#include "CVxStoryboard3DShapeLayerInfos.h"

#include "CVx3DGeometryBufferCache.h"
#include "CVxStoryboard3DLayer.h"
#include "CVxStoryboardParamSet.h"
#include "Vx3DBoundingBoxes.h"

// Physically based layers are lit too: only unshaded ones may go without normals.
bool VxStoryboard3DSimpleShape(std::int32_t shadingMode)
{
    return shadingMode == CVxStoryboard3DLayer::NoShading;
}

bool CVxStoryboard3DPlaneLayerInfo::Build(CVx3DGeometryBufferCache* cache, float width, float height)
{
    if (!cache->GetPlane(width, height, VxStoryboard3DSimpleShape(layer()->shadingMode()), &m_desc, &m_localMatrix))
        return false;
    setGeometry(Vx3DPlaneBox(width, height), false);
    return true;
}

bool CVxStoryboard3DCubeLayerInfo::Build(CVx3DGeometryBufferCache* cache, CVxExpressionVarCtx* variables)
{
    CVxStoryboardParamSet* parameters = layer()->geometryParamSet();
    if (!parameters)
        return false;
    m_width = float(parameters->GetFloat(CVxString("width"), time(), variables));
    m_height = float(parameters->GetFloat(CVxString("height"), time(), variables));
    m_depth = float(parameters->GetFloat(CVxString("depth"), time(), variables));
    // Only the exact word "crop" turns cropping on; a missing or unknown mode gives 2.
    m_fillMode = parameters->GetString(CVxString("fillMode"), time(), variables) == CVxString("crop") ? 0 : 2;
    if (!cache->GetCube(m_width, m_height, m_depth, VxStoryboard3DSimpleShape(layer()->shadingMode()), &m_desc,
            &m_localMatrix))
        return false;
    setGeometry(Vx3DCuboidBox(m_width, m_height, m_depth), false);
    return true;
}

SVxStoryboard3DTexWindow CVxStoryboard3DCubeLayerInfo::FitTexCoords(float textureWidth, float textureHeight) const
{
    SVxStoryboard3DTexWindow window;
    // The sizes are tested before they are divided by; the default window is returned when there
    // is nothing to crop.
    if (!(GetAttributeFlags() & SVx3DVertexBufferDesc::TextureCoordinates) || !crops() || textureWidth <= 0
        || textureHeight <= 0)
        return window;
    float d = 0;
    float e = 0;
    // Cuts the longer side equally at both ends. A 200 by 100 texture gives d = (1 - 0.5) * 0.5 =
    // 0.25, so the window runs from 0.25 to 0.75 across and 0 to 1 along the other axis.
    if (textureWidth > textureHeight)
        d = (1 - textureHeight / textureWidth) * 0.5f;
    else if (textureWidth < textureHeight)
        e = (1 - textureWidth / textureHeight) * 0.5f;
    return { d, 1 - d, e, 1 - e };
}

bool CVxStoryboard3DSphereLayerInfo::Build(CVx3DGeometryBufferCache* cache, float radius)
{
    m_radius = radius;
    if (!cache->GetSphere(radius, &m_desc, &m_localMatrix))
        return false;
    setGeometry(Vx3DSphereBox(radius), false);
    return true;
}
