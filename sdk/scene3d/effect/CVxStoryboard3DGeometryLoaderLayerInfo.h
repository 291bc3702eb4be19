#pragma once

#include "CVxStoryboard3DLayerInfo.h"
#include "CVxString.h"

class CVx3DGeometryBufferCache;

// The meshes of a geometry file, held as one use of the file in the cache until destruction.
class CVxStoryboard3DGeometryLoaderLayerInfo final : public CVxStoryboard3DLayerInfo {
public:
    using CVxStoryboard3DLayerInfo::CVxStoryboard3DLayerInfo;
    ~CVxStoryboard3DGeometryLoaderLayerInfo() override;

    std::int32_t GetType() const override { return GeometryFileKind; }
    // False when the file gives no mesh part.
    bool Build(CVx3DGeometryBufferCache* cache, const CVxString& path);
    void AppendMeshParts(std::vector<SVx3DMeshPart>* parts) const override;
    // Only in "crop" mapping, against the aspect ratio the file was made for.
    SVxStoryboard3DTexWindow FitTexCoords(float textureWidth, float textureHeight) const override;
    std::int32_t GetTopology() const override;
    std::int32_t GetAttributeFlags() const override;

private:
    CVxString m_path;
    CVx3DGeometryBufferCache* m_cache = nullptr;
    std::vector<SVx3DMeshPart> m_parts;
};
