/*
 * Rebuilds missing or unwanted normals and tangents of morph targets. buildCornerMarks notes which
 * face corners count for each mesh, and regenerateMorphNormals later turns every accepted target
 * into a job, run directly or on a thread pool. A job sums face vectors into the vertices, then
 * smooths them across vertices that share a position. The marks are found by mesh pointer and face
 * number, so between the two calls the meshes must stay the same objects and their faces must keep
 * their order.
 */
#include "CVx3DModelScene.h"

#include "CVxRunnable.h"
#include "CVxThreadPool.h"
#include "Vx3DMorphTargetName_p.h"

#include <assimp/SpatialSort.h>
#include <assimp/scene.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The mark of a corner that contributes to its vertex; accumulateFaces skips any corner with
// another value.
constexpr std::uint8_t morphCornerNone = 0;

// Zero-length vectors stay as they are.
aiVector3D morphNormalized(const aiVector3D& v)
{
    const float length = v.Length();
    // Triangles without area give a zero vector, and dividing by its length would spread NaN
    // through the sums.
    return length > 0 ? v / length : v;
}

// Compares x, then y on a tie, then z: (1, 0, 9) comes before (1, 2, 3).
bool morphLexicographicLess(const aiVector3D& a, const aiVector3D& b)
{
    if (a.x != b.x)
        return a.x < b.x;
    if (a.y != b.y)
        return a.y < b.y;
    return a.z < b.z;
}

// The name is needed only as an output argument and is not used.
bool morphHasAcceptedTarget(const aiMesh& mesh)
{
    CVxByteArray name;
    for (unsigned i = 0; mesh.mAnimMeshes && i < mesh.mNumAnimMeshes; ++i) {
        if (mesh.mAnimMeshes[i] && Vx3DAcceptedMorphTargetName(*mesh.mAnimMeshes[i], &name))
            return true;
    }
    return false;
}

// One morph target of one mesh; each job writes only its own target's arrays.
struct SMorphNormalJob {
    const aiMesh* mesh;
    aiAnimMesh* target;
    // Shared by all jobs of a mesh, so it may only be read.
    const std::vector<std::uint8_t>* marks;
    CVx3DModelScene::SImportOptions options;
};

// Does the work for one target. Each job builds its own instance, so the spatial sort and the
// search results are not shared between threads.
class CMorphNormalBuilder {
public:
    explicit CMorphNormalBuilder(const SMorphNormalJob& job)
        : m_mesh(*job.mesh)
        , m_target(*job.target)
        , m_marks(*job.marks)
        , m_options(job.options)
        , m_count(job.target->mNumVertices)
    {
    }

    void run()
    {
        const bool generated = m_options.useGeneratedNormals;
        // Without triangles or target positions there is nothing to derive normals from;
        // fillSpatialSort also relies on at least one vertex.
        if (!(m_mesh.mPrimitiveTypes & aiPrimitiveType_TRIANGLE) || !m_target.mVertices || m_count == 0)
            return;
        if (!generated && m_target.mNormals && m_target.mTangents)
            return;
        m_normals = !m_target.mNormals || generated;
        // Tangents follow the direction of the texture's U axis, so they need the base mesh's
        // first UV channel.
        m_tangents = m_mesh.mTextureCoords[0] && (!m_target.mTangents || generated);
        if (m_normals)
            replaceWithZeros(&m_target.mNormals);
        if (m_tangents)
            replaceWithZeros(&m_target.mTangents);
        accumulateFaces();
        fillSpatialSort();
        // Above 175 degrees practically every neighbour would pass the angle test, so it is
        // dropped. This path writes normals, hence the check that they are being rebuilt; tangents
        // alone take the angle path.
        if (m_normals && m_options.maxSmoothAngle > 175) {
            smoothByPosition();
            return;
        }
        const float cosine = std::cos(m_options.maxSmoothAngle * 0.017453292f);
        // Normals go first because the tangent pass compares the smoothed ones.
        if (m_normals)
            smoothNormalsByAngle(cosine);
        if (m_tangents)
            smoothTangentsByAngle(cosine);
    }

private:
    // The target owns its arrays and releases them with delete[], so the new one must come from
    // new[]. aiVector3D starts at zero, as the sums in accumulateFaces require.
    void replaceWithZeros(aiVector3D** array) const
    {
        delete[] * array;
        *array = new aiVector3D[m_count];
    }

    void accumulateFaces()
    {
        std::vector<std::uint8_t> counters(m_count, 0);
        const aiVector3D* p = m_target.mVertices;
        const aiVector3D* uv = m_mesh.mTextureCoords[0];
        // Also stops where the marks end: 6 marks cover faces 0 and 1, and face 2 would need index
        // 8.
        for (unsigned f = 0; f < m_mesh.mNumFaces && size_t(f) * 3 + 2 < m_marks.size(); ++f) {
            const aiFace& face = m_mesh.mFaces[f];
            if (face.mNumIndices != 3)
                continue;
            const unsigned* v = face.mIndices;
            const aiVector3D e1 = p[v[1]] - p[v[0]];
            const aiVector3D e2 = p[v[2]] - p[v[0]];
            // For aiVector3D, ^ is the cross product and * between two vectors the dot product.
            // Normalizing here gives small and large triangles equal weight.
            const aiVector3D n = morphNormalized(e1 ^ e2);
            aiVector3D t;
            if (m_tangents) {
                float au = uv[v[1]].x - uv[v[0]].x;
                float av = uv[v[1]].y - uv[v[0]].y;
                float bu = uv[v[2]].x - uv[v[0]].x;
                float bv = uv[v[2]].y - uv[v[0]].y;
                // The signed area of the triangle in UV space, doubled. With UVs (0,0), (1,0),
                // (0,1) it is 1 and the tangent is e1; with the second at (-1,0) it is -1, and the
                // sign turns the tangent to -e1, still towards growing U.
                const float d = bv * au - bu * av;
                const float sign = d < 0 ? -1.0f : 1.0f;
                // UVs without area give no direction; these values make the tangent e2.
                if (d == 0) {
                    av = -1;
                    bv = 0;
                }
                t = (e1 * bv - e2 * av) * sign;
                // Removes the part along the normal, leaving the tangent in the triangle's plane.
                t = morphNormalized(t - n * (n * t));
            }
            for (int corner = 0; corner < 3; ++corner) {
                if (m_marks[size_t(f) * 3 + corner] != morphCornerNone)
                    continue;
                const unsigned vertex = v[corner];
                if (m_normals)
                    m_target.mNormals[vertex] += n;
                if (m_tangents)
                    m_target.mTangents[vertex] += t;
                // Stops at 2, since only "more than one" matters and a byte could otherwise
                // overflow.
                if (counters[vertex] < 2)
                    ++counters[vertex];
            }
        }
        for (unsigned i = 0; i < m_count; ++i) {
            // A single contribution is already of unit length or zero, so only real sums need
            // normalizing.
            if (counters[i] < 2)
                continue;
            if (m_normals)
                m_target.mNormals[i] = morphNormalized(m_target.mNormals[i]);
            if (m_tangents)
                m_target.mTangents[i] = morphNormalized(m_target.mTangents[i]);
        }
    }

    void fillSpatialSort()
    {
        const aiVector3D* p = m_target.mVertices;
        m_sort.Fill(p, m_count, sizeof(aiVector3D));
        aiVector3D smallest = p[0];
        aiVector3D largest = p[0];
        for (unsigned i = 1; i < m_count; ++i) {
            if (morphLexicographicLess(p[i], smallest))
                smallest = p[i];
            if (morphLexicographicLess(largest, p[i]))
                largest = p[i];
        }
        // The tolerance grows with the model: extremes (0,0,0) and (10,0,0) give 0.001. The two
        // points are the first and last in x, y, z order, so this is not the bounding box
        // diagonal.
        m_epsilon = 1e-4f * (largest - smallest).Length();
    }

    // Gives all vertices at one position the same normal and, if built, the same tangent, whatever
    // the angle between them. A vertex with no neighbour keeps its own.
    void smoothByPosition()
    {
        std::vector<bool> done(m_count, false);
        for (unsigned i = 0; i < m_count; ++i) {
            if (done[i])
                continue;
            m_sort.FindPositions(m_target.mVertices[i], m_epsilon, m_found);
            done[i] = true;
            if (m_found.size() <= 1)
                continue;
            aiVector3D normal;
            aiVector3D tangent;
            for (unsigned j : m_found) {
                normal += m_target.mNormals[j];
                if (m_tangents)
                    tangent += m_target.mTangents[j];
            }
            normal = morphNormalized(normal);
            tangent = morphNormalized(tangent);
            for (unsigned j : m_found) {
                m_target.mNormals[j] = normal;
                if (m_tangents)
                    m_target.mTangents[j] = tangent;
                done[j] = true;
            }
        }
    }

    void smoothNormalsByAngle(float cosine)
    {
        const aiVector3D* old = m_target.mNormals;
        // Results go to a second array because later vertices must still compare against
        // unsmoothed normals.
        auto* smoothed = new aiVector3D[m_count];
        for (unsigned i = 0; i < m_count; ++i) {
            m_sort.FindPositions(m_target.mVertices[i], m_epsilon, m_found);
            if (m_found.size() <= 1) {
                smoothed[i] = old[i];
                continue;
            }
            aiVector3D sum;
            for (unsigned j : m_found) {
                // The dot product of unit vectors is the cosine of their angle. With a limit of 60
                // degrees, cosine 0.5, a neighbour at 45 degrees (0.71) joins and one at 90 (0)
                // does not. The vertex itself is always included, even if its normal is zero.
                if (j == i || old[j] * old[i] >= cosine)
                    sum += old[j];
            }
            smoothed[i] = morphNormalized(sum);
        }
        delete[] m_target.mNormals;
        m_target.mNormals = smoothed;
    }

    // Unlike the normals, tangents can be changed in place: each vertex joins at most one group,
    // and once done it is not read again. The target has normals by now, either its own or those
    // built by run.
    void smoothTangentsByAngle(float cosine)
    {
        const aiVector3D* normals = m_target.mNormals;
        aiVector3D* tangents = m_target.mTangents;
        std::vector<bool> done(m_count, false);
        std::vector<unsigned> gathered;
        for (unsigned i = 0; i < m_count; ++i) {
            if (done[i])
                continue;
            m_sort.FindPositions(m_target.mVertices[i], m_epsilon, m_found);
            if (m_found.size() <= 1)
                continue;
            gathered.clear();
            for (unsigned j : m_found) {
                if (done[j])
                    continue;
                // Normals must agree to within about 0.8 degrees, so tangents are not averaged
                // across a hard edge; the smoothing angle applies to the tangents alone.
                if (j == i || (normals[j] * normals[i] >= 0.9999f && tangents[j] * tangents[i] >= cosine))
                    gathered.push_back(j);
            }
            aiVector3D sum;
            for (unsigned j : gathered) {
                done[j] = true;
                sum += tangents[j];
            }
            if (gathered.size() > 1)
                sum = morphNormalized(sum);
            for (unsigned j : gathered)
                tangents[j] = sum;
        }
    }

    const aiMesh& m_mesh;
    aiAnimMesh& m_target;
    const std::vector<std::uint8_t>& m_marks;
    const CVx3DModelScene::SImportOptions m_options;
    const unsigned m_count;
    bool m_normals = false;
    bool m_tangents = false;
    Assimp::SpatialSort m_sort;
    float m_epsilon = 0;
    std::vector<unsigned> m_found;
};

int morphRunJob(void* data)
{
    CMorphNormalBuilder(*static_cast<const SMorphNormalJob*>(data)).run();
    return 0;
}

} // namespace

// Marks with 1 every corner whose vertex is used again later, so that just the last use of each
// vertex keeps 0 and contributes. If indices are merged after this call, a merged vertex receives
// one contribution from each former vertex.
CVx3DModelScene::CornerMarks CVx3DModelScene::buildCornerMarks() const
{
    CornerMarks marks;
    for (unsigned m = 0; m_scene->mMeshes && m < m_scene->mNumMeshes; ++m) {
        const aiMesh* mesh = m_scene->mMeshes[m];
        if (!mesh || !(mesh->mPrimitiveTypes & aiPrimitiveType_TRIANGLE) || !morphHasAcceptedTarget(*mesh))
            continue;
        std::vector<std::uint8_t> corners(size_t(mesh->mNumFaces) * 3, 0);
        // Per vertex, the corner (face x 3 + corner) that used it last.
        std::vector<size_t> lastUse(mesh->mNumVertices, std::numeric_limits<size_t>::max());
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            const aiFace& face = mesh->mFaces[f];
            for (unsigned c = 0; c < 3 && c < face.mNumIndices; ++c) {
                const unsigned vertex = face.mIndices[c];
                // With vertex 7 at corner 2 of face 0 and corner 0 of face 4, position 2 gets the
                // 1 when position 12 is reached, and 12 stays 0.
                if (lastUse[vertex] != std::numeric_limits<size_t>::max())
                    corners[lastUse[vertex]] = 1;
                lastUse[vertex] = size_t(f) * 3 + c;
            }
        }
        marks.emplace(mesh, std::move(corners));
    }
    return marks;
}

void CVx3DModelScene::regenerateMorphNormals(
    const CornerMarks& marks, const SImportOptions& options, CVxThreadPool* pool)
{
    for (unsigned m = 0; m_scene->mMeshes && m < m_scene->mNumMeshes; ++m) {
        const aiMesh* mesh = m_scene->mMeshes[m];
        // Null meshes never get marks, so a match also proves the pointer valid.
        const auto found = marks.find(mesh);
        if (found == marks.end())
            continue;
        std::vector<SMorphNormalJob> jobs;
        CVxByteArray name;
        for (unsigned i = 0; i < mesh->mNumAnimMeshes; ++i) {
            aiAnimMesh* target = mesh->mAnimMeshes[i];
            // The base mesh's face indices and UVs are applied to the target's arrays, so both
            // need the same number of vertices.
            if (target && target->mNumVertices == mesh->mNumVertices && Vx3DAcceptedMorphTargetName(*target, &name))
                jobs.push_back({ mesh, target, &found->second, options });
        }
        if (!pool) {
            for (SMorphNormalJob& job : jobs)
                morphRunJob(&job);
            continue;
        }
        std::vector<CVxRefPtr<CVxSimpleRunnable>> started;
        // Pointers to jobs are handed out only now that the vector is complete; growing it later
        // would move the elements.
        for (SMorphNormalJob& job : jobs) {
            started.emplace_back(new CVxSimpleRunnable(morphRunJob, &job));
            pool->start(started.back().get());
        }
        // The workers use jobs through plain pointers, so all must finish before the vector goes
        // out of scope at the end of this mesh.
        for (const auto& job : started)
            job->wait(-1, nullptr);
    }
}
