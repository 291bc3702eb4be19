#include "VxGlitterMesh_p.h"

#include <algorithm>
#include <numeric>

namespace {

struct SSpot {
    std::uint32_t i;
    std::uint32_t j;
    float f;
};

// The spots column by column, each kept unless it lies within the sprite of a stronger one (or an
// equal one met before it): every map pixel along a bright edge passes the thresholds, and their
// sprites stacked there add up to a white band rather than sparkles.
std::vector<SSpot> sparseSpots(const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height,
    std::uint32_t lineBytes, float hx, float hy)
{
    std::vector<SSpot> spots;
    for (std::uint32_t i = 0; i < width; ++i) {
        for (std::uint32_t j = 0; j < height; ++j) {
            const float f = float(rgba[std::size_t(j) * lineBytes + std::size_t(i) * 4]) / 255.0f;
            if (f > 0.0f)
                spots.push_back({ i, j, f });
        }
    }
    std::vector<std::size_t> strongestFirst(spots.size());
    std::iota(strongestFirst.begin(), strongestFirst.end(), std::size_t(0));
    std::stable_sort(strongestFirst.begin(), strongestFirst.end(),
        [&spots](std::size_t a, std::size_t b) { return spots[a].f > spots[b].f; });
    std::vector<bool> covered(std::size_t(width) * height, false);
    std::vector<bool> kept(spots.size(), false);
    for (const std::size_t index : strongestFirst) {
        const SSpot& spot = spots[index];
        if (covered[std::size_t(spot.j) * width + spot.i])
            continue;
        kept[index] = true;
        // The sprite's half-size in map pixels: clip space spans 2 across the map.
        const std::uint32_t rx = std::uint32_t(spot.f * hx * float(width) / 2.0f);
        const std::uint32_t ry = std::uint32_t(spot.f * hy * float(height) / 2.0f);
        for (std::uint32_t y = spot.j - std::min(spot.j, ry); y <= std::min(spot.j + ry, height - 1); ++y) {
            for (std::uint32_t x = spot.i - std::min(spot.i, rx); x <= std::min(spot.i + rx, width - 1); ++x)
                covered[std::size_t(y) * width + x] = true;
        }
    }
    std::vector<SSpot> sparse;
    for (std::size_t index = 0; index < spots.size(); ++index) {
        if (kept[index])
            sparse.push_back(spots[index]);
    }
    return sparse;
}

} // namespace

void VxBuildGlitterMesh(const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height, std::uint32_t lineBytes,
    float glitterSize, SVxGlitterMesh* mesh)
{
    mesh->vertices.clear();
    mesh->indices.clear();
    if (width == 0 || height == 0)
        return;
    // Square in pixels: the half-size along the shorter side grows by the aspect.
    const float half = (1.0f - glitterSize) * 0.1f + glitterSize * 0.3f;
    const float hx = width > height ? half : half * float(height) / float(width);
    const float hy = width > height ? half * float(width) / float(height) : half;
    for (const SSpot& spot : sparseSpots(rgba, width, height, lineBytes, hx, hy)) {
        const float cx = (float(spot.i) + 0.5f) / float(width) * 2.0f - 1.0f;
        const float cy = (1.0f - (float(spot.j) + 0.5f) / float(height)) * 2.0f - 1.0f;
        const float sx = spot.f * hx;
        const float sy = spot.f * hy;
        const float corners[5][4] = { { cx - sx, cy - sy, 0, 0 }, { cx - sx, cy + sy, 0, 1 },
            { cx + sx, cy + sy, 1, 1 }, { cx + sx, cy - sy, 1, 0 }, { cx, cy, 0.5f, 0.5f } };
        for (const auto& corner : corners) {
            mesh->vertices.insert(mesh->vertices.end(), corner, corner + 4);
            mesh->vertices.push_back(spot.f);
        }
        const std::uint32_t k = std::uint32_t(mesh->vertices.size() / SVxGlitterMesh::kVertexFloats) - 1;
        const std::uint32_t fan[12] = { k, k - 4, k - 3, k, k - 3, k - 2, k, k - 2, k - 1, k, k - 1, k - 4 };
        mesh->indices.insert(mesh->indices.end(), fan, fan + 12);
    }
}
