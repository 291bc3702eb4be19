#include "Vx3DNeighbourVisits_p.h"

#include <assimp/SpatialSort.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cstddef>

namespace {

// The library's own sort, so that the axis and the order are those its steps walk.
class CNeighbourCount : public Assimp::SpatialSort {
public:
    explicit CNeighbourCount(const aiMesh& mesh) { Fill(mesh.mVertices, mesh.mNumVertices, sizeof(aiVector3D)); }

    // A lookup around a vertex walks every entry from its distance minus the radius up to its
    // distance plus the radius.
    std::uint64_t visits(ai_real radius, std::uint64_t limit) const
    {
        std::uint64_t total = 0;
        std::size_t low = 0;
        std::size_t high = 0;
        for (const Entry& entry : mPositions) {
            while (low < mPositions.size() && mPositions[low].mDistance < entry.mDistance - radius)
                ++low;
            while (high < mPositions.size() && mPositions[high].mDistance < entry.mDistance + radius)
                ++high;
            total += high > low ? high - low : 0;
            if (total > limit)
                break;
        }
        return total;
    }
};

// As the steps compute it: 1e-4 of the diagonal of the mesh's box.
ai_real positionEpsilon(const aiMesh& mesh)
{
    aiVector3D low = mesh.mVertices[0];
    aiVector3D high = mesh.mVertices[0];
    for (unsigned v = 1; v < mesh.mNumVertices; ++v) {
        const aiVector3D& p = mesh.mVertices[v];
        low = aiVector3D(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = aiVector3D(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    return (high - low).Length() * ai_real(1e-4);
}

} // namespace

std::uint64_t Vx3DNeighbourVisits(const aiScene& scene, std::uint64_t limit)
{
    std::uint64_t total = 0;
    for (unsigned m = 0; scene.mMeshes && m < scene.mNumMeshes && total <= limit; ++m) {
        const aiMesh* mesh = scene.mMeshes[m];
        if (!mesh || !mesh->mVertices || mesh->mNumVertices < 2)
            continue;
        total += CNeighbourCount(*mesh).visits(positionEpsilon(*mesh), limit - total);
    }
    return total;
}
