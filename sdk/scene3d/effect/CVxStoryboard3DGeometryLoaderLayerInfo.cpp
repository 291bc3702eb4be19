/*
 * Gives a scene layer the meshes of a geometry file from a shared buffer cache. Build acquires the
 * file and copies out its parts and box, and the destructor releases it, so the cache must outlive
 * this object.
 */
#include "CVxStoryboard3DGeometryLoaderLayerInfo.h"

#include "CVx3DGeometryBufferCache.h"
#include "CVxStoryboard3DLayer.h"

#include <cmath>

CVxStoryboard3DGeometryLoaderLayerInfo::~CVxStoryboard3DGeometryLoaderLayerInfo()
{
    if (m_cache)
        m_cache->ReleaseGeometryFile(m_path);
}

bool CVxStoryboard3DGeometryLoaderLayerInfo::Build(CVx3DGeometryBufferCache* cache, const CVxString& path)
{
    SVx3DBoundingBox box;
    if (path.isEmpty() || !cache->AcquireGeometryFile(path, &m_parts, &box))
        return false;
    m_path = path;
    // Set before the test for empty parts: the file is already acquired here, so the destructor
    // has to release it even when Build returns false.
    m_cache = cache;
    if (m_parts.empty())
        return false;
    setGeometry(box, false);
    return true;
}

void CVxStoryboard3DGeometryLoaderLayerInfo::AppendMeshParts(std::vector<SVx3DMeshPart>* parts) const
{
    // A vector must not insert a range of its own elements, as growth would invalidate the
    // iterators being read.
    if (parts != &m_parts)
        parts->insert(parts->end(), m_parts.begin(), m_parts.end());
}

SVxStoryboard3DTexWindow CVxStoryboard3DGeometryLoaderLayerInfo::FitTexCoords(
    float textureWidth, float textureHeight) const
{
    SVxStoryboard3DTexWindow window;
    if (layer()->textureMappingMode() != CVxStoryboard3DLayer::CropTexture || textureHeight <= 0)
        return window;
    const float expected = layer()->expectedTextureAspectRatio() > 0 ? layer()->expectedTextureAspectRatio() : 1.0f;
    const float actual = textureWidth / textureHeight;
    // Ratios closer than 0.005 count as equal and show the full texture.
    if (std::fabs(expected - actual) < 0.005f)
        return window;
    // (c / a (u - 0.5) + 0.5, v) or (u, (v - 0.5) a / c + 0.5) as a window of the full square.
    if (expected < actual) {
        // For expected 1 and actual 2, half is 0.25 and u runs from 0.25 to 0.75, cutting the
        // sides.
        const float half = expected / actual * 0.5f;
        return { 0.5f - half, 0.5f + half, 0, 1 };
    }
    // For expected 2 and actual 1, half is 0.25 and v runs from 0.25 to 0.75, cutting top and
    // bottom.
    const float half = actual / expected * 0.5f;
    return { 0, 1, 0.5f - half, 0.5f + half };
}

std::int32_t CVxStoryboard3DGeometryLoaderLayerInfo::GetTopology() const
{
    return m_parts.empty() ? 0 : m_parts.front().buffers.topology;
}

std::int32_t CVxStoryboard3DGeometryLoaderLayerInfo::GetAttributeFlags() const
{
    return m_parts.empty() ? 0 : m_parts.front().buffers.attributeFlags;
}
