/*
 * Turns each line of an info into a triangle mesh, all sharing one vertex list and one index list.
 * Every line is smoothed, then swept by the same builder.
 */
#include "CVxLineStrokingMeshSet_p.h"

#include <algorithm>

std::shared_ptr<const CVxLineStrokingMeshSet> CVxLineStrokingMeshSet::Build(const CVxLineStrokingInfo& info)
{
    auto set = std::make_shared<CVxLineStrokingMeshSet>();
    CVxLineStrokingMeshBuilder builder(info.sceneWidth, info.sceneHeight, set->m_vertices, set->m_indices);
    std::size_t budget = kMaxSmoothedPoints;
    for (const SVxLineStrokingLine& line : info.lines) {
        if (line.points.size() < 2 || budget < 2)
            continue;
        const std::vector<SVxSmoothedStrokePoint> smoothed = VxSmoothStroke(line.points, budget);
        // The budget spans the whole info, and min keeps the unsigned subtraction from wrapping.
        budget -= std::min(budget, smoothed.size());
        const std::uint32_t first = std::uint32_t(set->m_indices.size());
        builder.Build(smoothed);
        set->m_meshes.push_back({ first, std::uint32_t(set->m_indices.size()) - first });
    }
    return set;
}
