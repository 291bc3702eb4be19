#pragma once

#include "CQelBuffer.h"
#include "CVxMatrix4x4.h"

#include <cstdint>

// The GPU buffers of one shape and how to draw them. Copies share the buffers and point at the
// CPU copy without owning it: only the descriptor that the buffer cache (or a mesh) keeps frees it,
// through Release.
struct SVx3DVertexBufferDesc {
    enum EAttribute : std::int32_t { Positions = 1, TextureCoordinates = 2, Normals = 4, Stream8 = 8, Stream16 = 0x10 };

    std::int32_t topology = 0;
    bool indexed = false;
    bool skinned = false;
    bool gpuSkinning = false;
    bool blendShapes = false;
    bool deformers = false;
    CVxRefPtr<CQelBuffer> positionNormalBuffer; // 24 bytes a vertex: position, normal
    CVxRefPtr<CQelBuffer> textureCoordinateBuffer; // 8 bytes a vertex
    CVxRefPtr<CQelBuffer> stream8Buffer;
    CVxRefPtr<CQelBuffer> stream16Buffer;
    std::uint32_t vertexCount = 0;
    std::int32_t attributeFlags = 0;
    std::int32_t stride = 0;
    std::int32_t positionOffset = 0;
    std::int32_t normalOffset = 0;
    std::int32_t stream16Offset = 0;
    std::int32_t textureCoordinateOffset = 0;
    std::int32_t stream8Offset = 0;
    void* cpuCopy = nullptr; // vertexCount x stride bytes, interleaved, or null
    CVxRefPtr<CQelBuffer> indexBuffer;
    std::uint32_t indexCount = 0;
    std::int32_t indexType = 0; // 0: 16-bit, 1: 32-bit

    // Every buffer that the flags and indexing call for is there.
    bool IsReady() const;
    // Drops the buffers, frees the CPU copy and zeroes the layout.
    void Release();
};

// A descriptor with the local matrix of the mesh it came from.
struct SVx3DMeshPart {
    SVx3DVertexBufferDesc buffers;
    CVxMatrix4x4 localMatrix;
};
