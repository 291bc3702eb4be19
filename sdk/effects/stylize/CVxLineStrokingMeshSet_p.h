#pragma once

#include "CVxLineStrokingInfo_p.h"
#include "CVxLineStrokingMeshBuilder_p.h"

#include <memory>
#include <vector>

// The indices of one line's mesh within its set's lists.
struct SVxLineStrokingMesh {
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
};

// The triangle meshes of an info's lines of at least two points, in order, one after the other in
// one vertex list and one 32-bit index list, so that a single draw paints them all. Built once,
// then read only.
class CVxLineStrokingMeshSet {
public:
    // Smoothing stops at this many points over the whole info, so that no description grows its
    // meshes without bound; the lines beyond get no mesh.
    static constexpr std::size_t kMaxSmoothedPoints = 1 << 18;

    static std::shared_ptr<const CVxLineStrokingMeshSet> Build(const CVxLineStrokingInfo& info);

    const std::vector<SVxLineStrokingVertex>& vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& indices() const { return m_indices; }
    const std::vector<SVxLineStrokingMesh>& meshes() const { return m_meshes; }

private:
    std::vector<SVxLineStrokingVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<SVxLineStrokingMesh> m_meshes;
};
