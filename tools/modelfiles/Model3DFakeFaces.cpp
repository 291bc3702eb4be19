#include "Model3DFakeFaces.h"

#include <cmath>
#include <limits>

namespace Model3DFakeFaces {

namespace {

constexpr int kFaceColumns = 31;
constexpr int kFaceRows = 39;
constexpr int kFaceLandmarks = 106;
constexpr float kFaceHeight = 1.3f; // half height; the half width is 1

struct SFaceRegion {
    const char* path;
    float bottom; // y range of the kept quads' centres
    float top;
    float innerX; // |x| of the centres from here out
};

// The whole face for the default and front models; bands of it for the makeup layers.
const SFaceRegion kFaceRegions[kModelCount] = {
    { "ar/default-fake-face.fbx", -2, 2, 0 },
    { "ar/makeup/lip-fake-face.fbx", -0.95f, -0.45f, 0 },
    { "ar/makeup/blusher-fake-face.fbx", -0.45f, 0.2f, 0.35f },
    { "ar/makeup/eyebrow-fake-face.fbx", 0.45f, 0.85f, 0.1f },
    { "ar/makeup/eye-fake-face.fbx", 0.05f, 0.5f, 0.1f },
    { "ar/makeup/front-fake-face.fbx", -2, 2, 0 },
    { "ar/makeup/default-makeup-lip.fbx", -0.95f, -0.45f, 0 },
    { "ar/makeup/default-makeup-eyebrow.fbx", 0.45f, 0.85f, 0.1f },
    { "ar/makeup/default-makeup-eye.fbx", 0.05f, 0.5f, 0.1f },
    { "ar/makeup/default-makeup-front.fbx", -2, 2, 0 },
};

float faceX(int column)
{
    return -1 + 2 * float(column) / float(kFaceColumns - 1);
}

float faceY(int row)
{
    return kFaceHeight * (-1 + 2 * float(row) / float(kFaceRows - 1));
}

bool faceInside(float x, float y)
{
    return x * x + (y / kFaceHeight) * (y / kFaceHeight) <= 1;
}

int faceVertex(int column, int row)
{
    return row * kFaceColumns + column;
}

// Landmarks spread evenly over the vertices on every second row and column inside the oval (with
// a margin).
std::vector<int> faceLandmarkVertices()
{
    std::vector<int> candidates;
    for (int row = 1; row < kFaceRows; row += 2) {
        for (int column = 1; column < kFaceColumns; column += 2) {
            if (faceInside(faceX(column) / 0.9f, faceY(row) / 0.9f))
                candidates.push_back(faceVertex(column, row));
        }
    }
    std::vector<int> vertices;
    for (size_t i = 0; i < kFaceLandmarks; ++i)
        vertices.push_back(candidates[i * candidates.size() / kFaceLandmarks]);
    return vertices;
}

} // namespace

const char* ResourcePath(int model)
{
    return model >= 0 && model < kModelCount ? kFaceRegions[model].path : "";
}

Model3DFbx::SScene Scene(int model)
{
    const SFaceRegion& region = kFaceRegions[model];
    Model3DFbx::SMesh face;
    face.name = "FakeFace";
    for (int row = 0; row < kFaceRows; ++row) {
        for (int column = 0; column < kFaceColumns; ++column) {
            const float x = faceX(column);
            const float y = faceY(row);
            const float r2 = x * x + (y / kFaceHeight) * (y / kFaceHeight);
            face.positions.insert(face.positions.end(), { x, y, 0.3f * std::sqrt(std::fmax(0.0f, 1 - r2)) });
        }
    }
    std::vector<bool> used(face.positions.size() / 3, false);
    for (int row = 0; row + 1 < kFaceRows; ++row) {
        for (int column = 0; column + 1 < kFaceColumns; ++column) {
            const float x = (faceX(column) + faceX(column + 1)) / 2;
            const float y = (faceY(row) + faceY(row + 1)) / 2;
            const bool corners = faceInside(faceX(column), faceY(row)) && faceInside(faceX(column + 1), faceY(row))
                && faceInside(faceX(column), faceY(row + 1)) && faceInside(faceX(column + 1), faceY(row + 1));
            if (!corners || y < region.bottom || y > region.top || std::fabs(x) < region.innerX)
                continue;
            const std::vector<int> quad = { faceVertex(column, row), faceVertex(column + 1, row),
                faceVertex(column + 1, row + 1), faceVertex(column, row + 1) };
            for (int v : quad)
                used[size_t(v)] = true;
            face.polygons.push_back(quad);
        }
    }
    Model3DFbx::SScene scene;
    scene.models.push_back({ "FakeFace", -1, {}, {}, {}, 0, false });
    const std::vector<int> landmarks = faceLandmarkVertices();
    std::vector<Model3DFbx::SCluster> clusters(landmarks.size());
    for (size_t l = 0; l < landmarks.size(); ++l) {
        const float* p = &face.positions[size_t(landmarks[l]) * 3];
        scene.models.push_back({ "point_" + std::to_string(l), 0, { p[0], p[1], p[2] }, {}, {}, -1, true });
        clusters[l].bone = int(l) + 1;
    }
    for (size_t v = 0; v < used.size(); ++v) {
        if (!used[v])
            continue;
        size_t nearest = 0;
        float best = std::numeric_limits<float>::max();
        for (size_t l = 0; l < landmarks.size(); ++l) {
            const float* a = &face.positions[v * 3];
            const float* b = &face.positions[size_t(landmarks[l]) * 3];
            const float d = (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]);
            if (d < best) {
                best = d;
                nearest = l;
            }
        }
        clusters[nearest].vertices.push_back(int(v));
        clusters[nearest].weights.push_back(1);
    }
    for (Model3DFbx::SCluster& cluster : clusters) {
        if (!cluster.vertices.empty())
            face.clusters.push_back(cluster);
    }
    scene.meshes = { face };
    return scene;
}

} // namespace Model3DFakeFaces
