#pragma once

#include "SVx3DBoundingBox.h"
#include "SVx3DVertexBufferDesc.h"

#include <cstdint>
#include <vector>

class CVxStoryboard3DLayer;

// The part of the unit texture square a layer shows: u from uMin to uMax, v from vMin to vMax.
struct SVxStoryboard3DTexWindow {
    float uMin = 0;
    float uMax = 1;
    float vMin = 0;
    float vMax = 1;

    // Column-major 3 x 3 matrix taking (u, v, 1) of the full square into the window.
    void WriteMatrix(float out[9]) const;
};

// The drawing record of one scene layer for one frame: its geometry as mesh parts, a local box for
// culling and sorting, and the colour gain. Owned by the frame's draw list.
class CVxStoryboard3DLayerInfo {
public:
    enum EKind : std::int32_t {
        PlaneKind = 0,
        BilinearSurfaceKind = 1,
        BicubicSurfaceKind = 2,
        CubeKind = 3,
        SphereKind = 4,
        GeometryFileKind = 5,
        ModelMeshKind = 6,
    };

    CVxStoryboard3DLayerInfo(CVxStoryboard3DLayer* layer, double time);
    virtual ~CVxStoryboard3DLayerInfo();
    CVxStoryboard3DLayerInfo(const CVxStoryboard3DLayerInfo&) = delete;
    CVxStoryboard3DLayerInfo& operator=(const CVxStoryboard3DLayerInfo&) = delete;

    virtual std::int32_t GetType() const = 0;
    // Copies of the mesh parts; the copies share the buffers.
    virtual void AppendMeshParts(std::vector<SVx3DMeshPart>* parts) const = 0;
    // The window of a texture of that size on this geometry. The shared buffers of the unit shapes
    // and of geometry files are never rewritten: two layers in one frame may crop differently.
    virtual SVxStoryboard3DTexWindow FitTexCoords(float textureWidth, float textureHeight) const;
    virtual std::int32_t GetTopology() const = 0;
    virtual std::int32_t GetAttributeFlags() const = 0;
    virtual bool IsShadowReceiver() const;
    virtual bool IsShadowCaster() const;

    CVxStoryboard3DLayer* layer() const { return m_layer; }
    double time() const { return m_time; }
    bool hasGeometry() const { return m_hasGeometry; }
    bool isPatch() const { return m_patch; }
    const SVx3DBoundingBox& bounds() const { return m_bounds; }
    float rgbGain() const { return m_rgbGain; }
    void setRgbGain(float gain) { m_rgbGain = gain; }

protected:
    void setGeometry(const SVx3DBoundingBox& bounds, bool patch)
    {
        m_bounds = bounds;
        m_patch = patch;
        m_hasGeometry = true;
    }

private:
    CVxStoryboard3DLayer* m_layer;
    double m_time;
    bool m_hasGeometry = false;
    bool m_patch = false;
    SVx3DBoundingBox m_bounds;
    float m_rgbGain = 1.0f;
};

// A layer info drawn from one descriptor placed by a local matrix (planes, cubes, spheres, surfaces).
class CVxStoryboard3DSinglePartLayerInfo : public CVxStoryboard3DLayerInfo {
public:
    using CVxStoryboard3DLayerInfo::CVxStoryboard3DLayerInfo;

    void AppendMeshParts(std::vector<SVx3DMeshPart>* parts) const override;
    std::int32_t GetTopology() const override { return m_desc.topology; }
    std::int32_t GetAttributeFlags() const override { return m_desc.attributeFlags; }

    const SVx3DVertexBufferDesc& desc() const { return m_desc; }

protected:
    // The shape's buffers are the cache's; the copy only holds references.
    SVx3DVertexBufferDesc m_desc;
    CVxMatrix4x4 m_localMatrix;
};
