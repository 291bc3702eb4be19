/*
 * Supplies the shared behaviour of layer records: a full texture window by default, shadow flags
 * read from the layer, and a single mesh part for simple shapes.
 */
#include "CVxStoryboard3DLayerInfo.h"

#include "CVxStoryboard3DLayer.h"

#include <algorithm>

void SVxStoryboard3DTexWindow::WriteMatrix(float out[9]) const
{
    // For u from 0.25 to 0.75 the scale is 0.5 and the offset 0.25, so u = 1 lands on 0.75.
    const float matrix[9] = { uMax - uMin, 0, 0, 0, vMax - vMin, 0, uMin, vMin, 1 };
    std::copy(matrix, matrix + 9, out);
}

CVxStoryboard3DLayerInfo::CVxStoryboard3DLayerInfo(CVxStoryboard3DLayer* layer, double time)
    : m_layer(layer)
    , m_time(time)
{
}

CVxStoryboard3DLayerInfo::~CVxStoryboard3DLayerInfo() = default;

SVxStoryboard3DTexWindow CVxStoryboard3DLayerInfo::FitTexCoords(float, float) const
{
    return {};
}

bool CVxStoryboard3DLayerInfo::IsShadowReceiver() const
{
    return m_layer && m_layer->shadowReceiver();
}

bool CVxStoryboard3DLayerInfo::IsShadowCaster() const
{
    return m_layer && m_layer->shadowCaster();
}

void CVxStoryboard3DSinglePartLayerInfo::AppendMeshParts(std::vector<SVx3DMeshPart>* parts) const
{
    parts->push_back({ m_desc, m_localMatrix });
}
