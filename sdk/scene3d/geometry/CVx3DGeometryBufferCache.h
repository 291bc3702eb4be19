#pragma once

#include "CVxMatrix4x4.h"
#include "CVxString.h"
#include "CVxVector3D.h"
#include "VxStringHash.h"
#include "SVx3DBoundingBox.h"
#include "SVx3DVertexBufferDesc.h"

#include <array>
#include <list>
#include <unordered_map>
#include <vector>

class CVx3DBasicGeometry;

// The GPU buffers of the 3D storyboard's shapes: six unit shapes, made once and sized per layer by
// a matrix, and the meshes of geometry files, shared by path while used and kept for the 20 files
// last released. Only on the thread of the current QELA context, which makes and frees the
// buffers; no lock.
class CVx3DGeometryBufferCache {
public:
    static constexpr std::size_t kUnusedFilesKept = 20;

    CVx3DGeometryBufferCache() = default;
    ~CVx3DGeometryBufferCache();
    CVx3DGeometryBufferCache(const CVx3DGeometryBufferCache&) = delete;
    CVx3DGeometryBufferCache& operator=(const CVx3DGeometryBufferCache&) = delete;

    // The unit shapes with the matrix that sizes them; "simple" ones have no normals.
    bool GetPlane(float width, float height, bool simple, SVx3DVertexBufferDesc* desc, CVxMatrix4x4* matrix);
    bool GetCube(
        float width, float height, float depth, bool simple, SVx3DVertexBufferDesc* desc, CVxMatrix4x4* matrix);
    bool GetSphere(float radius, SVx3DVertexBufferDesc* desc, CVxMatrix4x4* matrix);
    bool GetSurfaceGrid(SVx3DVertexBufferDesc* desc);

    // A bilinear surface that is a flat axis-aligned rectangle drawn as the unit plane.
    static bool IsDegeneratePlane(const CVxVector3D& upperLeft, const CVxVector3D& lowerLeft,
        const CVxVector3D& upperRight, const CVxVector3D& lowerRight);
    bool GetDegeneratePlane(const CVxVector3D& upperLeft, const CVxVector3D& lowerLeft, const CVxVector3D& upperRight,
        const CVxVector3D& lowerRight, bool simple, SVx3DVertexBufferDesc* desc, CVxMatrix4x4* matrix);

    // Fills an empty descriptor from the geometry; a ready one is refused and left as it is.
    bool Upload(SVx3DVertexBufferDesc* desc, const CVx3DBasicGeometry& geometry);
    bool PrepareUnitGeometries();

    // A geometry file's meshes and box, as one use; no parts when it has no drawable mesh.
    bool AcquireGeometryFile(const CVxString& path, std::vector<SVx3DMeshPart>* parts, SVx3DBoundingBox* box);
    bool ReleaseGeometryFile(const CVxString& path);
    // Frees the unit shapes and the files no longer used; with report set also those in use, with
    // a message.
    void ReleaseAll(bool report);

    bool UpdateTexCoords(SVx3DVertexBufferDesc* desc, const float* pairs, std::uint32_t count);

private:
    enum ESlot { SimplePlane, Plane, SurfaceGrid, SimpleCube, Cube, Sphere, SlotCount };

    struct SFileEntry {
        CVxString path;
        std::vector<SVx3DMeshPart> parts;
        SVx3DBoundingBox box;
        std::int32_t usageCount = 0;
    };
    using FileList = std::list<SFileEntry>;

    bool getSlot(ESlot slot, SVx3DVertexBufferDesc* desc, CVxMatrix4x4* matrix);
    bool makeSlot(ESlot slot);
    void removeFile(FileList::iterator entry);
    void evictUnusedFiles();

    std::array<SVx3DVertexBufferDesc, SlotCount> m_slots;
    FileList m_files; // oldest use first
    std::unordered_map<CVxString, FileList::iterator> m_fileMap;
};
