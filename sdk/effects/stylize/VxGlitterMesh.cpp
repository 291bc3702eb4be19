#include "VxGlitterMesh_p.h"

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
    for (std::uint32_t i = 0; i < width; ++i) {
        for (std::uint32_t j = 0; j < height; ++j) {
            const float f = float(rgba[std::size_t(j) * lineBytes + std::size_t(i) * 4]) / 255.0f;
            if (f <= 0.0f)
                continue;
            const float cx = (float(i) + 0.5f) / float(width) * 2.0f - 1.0f;
            const float cy = (1.0f - (float(j) + 0.5f) / float(height)) * 2.0f - 1.0f;
            const float sx = f * hx;
            const float sy = f * hy;
            const float corners[5][4] = { { cx - sx, cy - sy, 0, 0 }, { cx - sx, cy + sy, 0, 1 },
                { cx + sx, cy + sy, 1, 1 }, { cx + sx, cy - sy, 1, 0 }, { cx, cy, 0.5f, 0.5f } };
            for (const auto& corner : corners) {
                mesh->vertices.insert(mesh->vertices.end(), corner, corner + 4);
                mesh->vertices.push_back(f);
            }
            const std::uint32_t k = std::uint32_t(mesh->vertices.size() / SVxGlitterMesh::kVertexFloats) - 1;
            const std::uint32_t fan[12] = { k, k - 4, k - 3, k, k - 3, k - 2, k, k - 2, k - 1, k, k - 1, k - 4 };
            mesh->indices.insert(mesh->indices.end(), fan, fan + 12);
        }
    }
}
