#pragma once

#include "CVxMatrix4x4.h"
#include "SVx3DBoundingBox.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// The CPU side of a shape the 3D storyboard draws: one 64-byte aligned block holding positions,
// optional texture coordinates and normals, and optional indices, each part on a 16-byte
// boundary, so that the vertex data goes to GPU buffers in one pass. Made once, read afterwards;
// one thread at a time.
class CVx3DBasicGeometry {
public:
    enum ETopology : std::int32_t { TriangleList = 0, TriangleStrip = 1, TriangleFan = 2, LineList = 3 };
    enum EAttribute : std::int32_t { Positions = 1, TextureCoordinates = 2, Normals = 4 };
    enum EIndexType : std::int32_t { IndexUInt16 = 0, IndexUInt32 = 1 };
    enum EType : std::int32_t { PlaneGeometry = 0, CubeGeometry = 3, SphereGeometry = 4, CustomGeometry = 5 };

    CVx3DBasicGeometry() = default;
    virtual ~CVx3DBasicGeometry();
    CVx3DBasicGeometry(const CVx3DBasicGeometry&) = delete;
    CVx3DBasicGeometry& operator=(const CVx3DBasicGeometry&) = delete;

    virtual std::int32_t GetType() const = 0;
    // True while the kind has not made its vertices.
    virtual bool IsNotGenerated() const = 0;
    // Whether the GPU buffer cache must keep the CPU copy after uploading it.
    virtual bool KeepsVertexCopy() const { return false; }

    // Lays out the block for the counts, in memory when given (which must hold BlockSize bytes),
    // else in a block of its own. Refuses, with an error, an unknown topology, 16-bit indices for
    // more than 65535 vertices, an unknown index type and a block beyond what a GPU buffer holds;
    // the geometry is then unallocated.
    bool Allocate(void* memory, std::int32_t topology, std::uint32_t vertexCount, bool indexed, std::int32_t indexType,
        std::uint32_t indexCount, std::int32_t attributeFlags);
    // The bytes of the block for the counts; false when that passes the largest GPU buffer.
    static bool BlockSize(std::uint32_t vertexCount, bool indexed, std::int32_t indexSize, std::uint32_t indexCount,
        std::int32_t attributeFlags, std::size_t* size);

    bool allocated() const { return m_allocated; }
    std::int32_t topology() const { return m_topology; }
    bool indexed() const { return m_indexed; }
    std::int32_t attributeFlags() const { return m_attributeFlags; }
    std::uint32_t vertexCount() const { return m_vertexCount; }
    float* positions() const { return m_positions; }
    float* textureCoordinates() const { return m_textureCoordinates; }
    float* normals() const { return m_normals; }
    std::int32_t indexType() const { return m_indexType; }
    std::int32_t indexSize() const { return m_indexSize; }
    std::uint32_t indexCount() const { return m_indexCount; }
    void* indices() const { return m_indices; }
    const SVx3DBoundingBox& boundingBox() const { return m_boundingBox; }
    void SetBoundingBox(const SVx3DBoundingBox& box) { m_boundingBox = box; }
    const CVxMatrix4x4& localMatrix() const { return m_localMatrix; }
    void SetLocalMatrix(const CVxMatrix4x4& matrix) { m_localMatrix = matrix; }

protected:
    // Whether a generator can write over the present block: made before with the same layout.
    bool HasLayout(std::int32_t attributeFlags, std::uint32_t vertexCount, std::uint32_t indexCount) const;

private:
    struct SFreeBlock {
        void operator()(void* block) const { std::free(block); }
    };

    void reset();

    bool m_allocated = false;
    std::unique_ptr<void, SFreeBlock> m_ownedBlock;
    std::int32_t m_topology = TriangleList;
    bool m_indexed = false;
    std::int32_t m_attributeFlags = 0;
    std::uint32_t m_vertexCount = 0;
    float* m_positions = nullptr;
    float* m_textureCoordinates = nullptr;
    float* m_normals = nullptr;
    std::int32_t m_indexType = IndexUInt16;
    std::int32_t m_indexSize = 0;
    std::uint32_t m_indexCount = 0;
    void* m_indices = nullptr;
    SVx3DBoundingBox m_boundingBox;
    CVxMatrix4x4 m_localMatrix;
};
