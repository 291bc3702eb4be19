#pragma once

#include "CVx3DBasicGeometry.h"
#include "CVxByteArray.h"

// A mesh given as arrays, as geometry files hold them: positions (12 bytes a vertex), texture
// coordinates (8) and normals (12) when their flags are set, and indices when indexed, with the
// mesh's own local matrix.
class CVx3DGeometryCustom : public CVx3DBasicGeometry {
public:
    struct SLayout {
        std::int32_t topology = TriangleList;
        std::uint32_t vertexCount = 0;
        bool indexed = false;
        bool indices32Bit = false;
        std::uint32_t indexCount = 0;
        std::int32_t attributeFlags = Positions;
    };

    std::int32_t GetType() const override { return CustomGeometry; }
    bool IsNotGenerated() const override { return !m_generated; }

    // Copies the arrays into the block; false when the geometry holds data already (it is not
    // changed), the layout is refused, an array is shorter than the layout needs or an index
    // reaches past the vertices.
    bool Initialize(const CVxByteArray& positions, const CVxByteArray& textureCoordinates, const CVxByteArray& normals,
        const CVxByteArray& indices, const SVx3DBoundingBox& box, const SLayout& layout);

    bool loadedFromFile() const { return m_loadedFromFile; }
    void SetLoadedFromFile(bool loaded) { m_loadedFromFile = loaded; }

private:
    bool m_generated = false;
    bool m_loadedFromFile = false;
};
