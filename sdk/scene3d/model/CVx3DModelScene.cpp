/*
 * Imports a model through Assimp and builds this class's records over the resulting scene. The
 * import clears the old state, reads and shapes the scene, joins identical vertices, and only then
 * creates node, bone, material and animation records, because these refer to the final meshes. The
 * importer owns the aiScene that m_scene and the records point into, so both live and go together.
 * A path is remembered only once everything has succeeded.
 */
#include "CVx3DModelScene.h"

#include "CVxAssimpIOSystem.h"
#include "CVxMessageLogger.h"
#include "CVxStoryboard3DBoneOpInfo.h"
#include "CVxStoryboard3DMaterialInfo.h"
#include "CVxStoryboard3DMorphingInfo.h"
#include "Vx3DModelFileChecks_p.h"
#include "Vx3DModelFormats_p.h"
#include "Vx3DModelImportChecks_p.h"
#include "Vx3DModelLimits_p.h"
#include "Vx3DNeighbourVisits_p.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>

namespace {

// Triangulate, sort by primitive type (points and lines then dropped), remove the components of
// PP_RVC_FLAGS, smooth normals, tangents and bounding boxes.
constexpr std::uint32_t sceneImportSteps = 0x80008059;
// The steps that Assimp runs before the normal and tangent steps, whose cost is weighed on the
// meshes these leave.
constexpr std::uint32_t sceneShapingSteps
    = aiProcess_RemoveComponent | aiProcess_Triangulate | aiProcess_SortByPType | aiProcess_SplitLargeMeshes;
constexpr int sceneRemovedComponents = 904; // colours, textures, lights, cameras
constexpr int sceneRemovedComponentsWithNormals = 910; // and normals, tangents, bitangents
constexpr int sceneSplitTriangleLimit = 21845; // 3 x 21845 indices fit 16 bits

CVxString sceneModelFolder(const CVxString& path)
{
    // The separator stays in the result: "a/b.glb" gives "a/". A backslash counts only when the
    // path has no forward slash, and a bare file name gives an empty folder.
    int slash = path.lastIndexOf(CVxChar('/'));
    if (slash < 0)
        slash = path.lastIndexOf(CVxChar('\\'));
    return slash < 0 ? CVxString() : path.mid(0, slash + 1);
}

} // namespace

CVx3DModelScene::CVx3DModelScene(
    const CVxString& path, const CVxString* layerTexts, CVxThreadPool* pool, std::uint32_t importFlags)
    : m_importFlags(importFlags)
{
    import(path, layerTexts, pool);
}

CVx3DModelScene::~CVx3DModelScene()
{
    clear();
}

bool CVx3DModelScene::import(const CVxString& path, const CVxString* layerTexts, CVxThreadPool* pool)
{
    // m_path is empty after a failure, so the same path is tried again then. An empty path on a
    // cleared scene also ends here.
    if (path == m_path)
        return true;
    clear();
    if (path.isEmpty())
        return true;
    // Needed before readScene, which hands the folder to the importer's file access.
    m_modelFolder = sceneModelFolder(path);
    loadCompanionFile(path);
    const SImportOptions options = readImportOptions();
    if (!readScene(path, options))
        return false;
    // Files come from packages and the import runs without Assimp's validation: what the join and
    // our records index is checked first.
    Vx3DDropUnsafeSceneParts(const_cast<aiScene*>(m_scene));
    // Joining renumbers the vertices, so the marks that regenerateMorphNormals needs are taken
    // from the unjoined ones.
    const CornerMarks marks = buildCornerMarks();
    m_processingFlags |= aiProcess_JoinIdenticalVertices;
    m_scene = m_importer->ApplyPostProcessing(aiProcess_JoinIdenticalVertices);
    if (!m_scene) {
        CVxMessageLogger().info("Assimp scene import failed%s", m_importer->GetErrorString());
        clear();
        return false;
    }
    regenerateMorphNormals(marks, options, pool);
    Vx3DDropBitangents(const_cast<aiScene*>(m_scene));
    if (layerTexts) {
        parseReflectivity(layerTexts[0]);
        parseWrapModes(layerTexts[1]);
    }
    buildNodeRecords(m_scene->mRootNode, nullptr);
    std::size_t morphTargets = 0;
    for (const aiMesh* mesh : m_meshOrder) {
        buildBoneRecords(m_meshes[mesh].get());
        morphTargets = std::max<std::size_t>(morphTargets, mesh->mNumAnimMeshes);
    }
    // Reserved for the mesh with the most targets, since the one vector serves every mesh in turn.
    m_morphWeights.reserve(morphTargets);
    buildMaterials(path);
    buildAnimationRecords();
    loadBonePhysicsFile(path);
    m_path = path;
    return true;
}

bool CVx3DModelScene::readScene(const CVxString& path, const SImportOptions& options)
{
    if (!Vx3DModelFileIsReadable(path))
        return false;
    // The file check above comes first, so a refused file never reaches an Assimp reader.
    m_importer = std::make_unique<Assimp::Importer>();
    Vx3DKeepModelReaders(*m_importer);
    m_importer->SetPropertyInteger("PP_SBP_REMOVE", aiPrimitiveType_POINT | aiPrimitiveType_LINE);
    // The importer takes ownership of the handler and deletes it.
    m_importer->SetIOHandler(new CVxAssimpIOSystem(m_modelFolder));
    m_processingFlags = sceneImportSteps;
    m_importer->SetPropertyInteger(
        "PP_RVC_FLAGS", options.useGeneratedNormals ? sceneRemovedComponentsWithNormals : sceneRemovedComponents);
    m_importer->SetPropertyInteger("IMPORT_FBX_READ_TEXTURES", 0);
    m_importer->SetPropertyInteger("IMPORT_FBX_READ_CAMERAS", 0);
    m_importer->SetPropertyInteger("IMPORT_FBX_READ_LIGHTS", 0);
    // Without LargeIndices, meshes are cut so that each fits 16-bit indices: 21845 triangles have
    // at most 65535 corners.
    if (!(m_importFlags & LargeIndices)) {
        m_processingFlags |= aiProcess_SplitLargeMeshes;
        m_importer->SetPropertyInteger("PP_SLM_TRIANGLE_LIMIT", sceneSplitTriangleLimit);
    }
    // With the default of 180 the property stays unset and Assimp's own limit applies.
    if (options.maxSmoothAngle <= 175)
        m_importer->SetPropertyFloat("PP_GSN_MAX_SMOOTHING_ANGLE", options.maxSmoothAngle);
    // The steps run in two parts, so that a scene they would take minutes over is refused first.
    m_scene = m_importer->ReadFile(path.toUtf8().constData(), 0);
    // Masked to the shaping steps; the last call runs the rest, so no step runs twice. The visits
    // are counted in between, on the triangulated and split meshes that the normal and tangent
    // steps will work on.
    if (m_scene)
        m_scene = m_importer->ApplyPostProcessing(m_processingFlags & sceneShapingSteps);
    if (!m_scene) {
        // Logged before clear, because the error text belongs to the importer that clear destroys.
        CVxMessageLogger().info("Assimp scene import failed%s", m_importer->GetErrorString());
        clear();
        return false;
    }
    const std::uint64_t visits = Vx3DNeighbourVisits(*m_scene, kVx3DMaxNeighbourVisits);
    if (visits > kVx3DMaxNeighbourVisits) {
        CVxMessageLogger().error("Refused the 3D model %s: its vertices crowd together, more than %llu neighbour "
                                 "visits for its normals and tangents",
            path.toUtf8().constData(), static_cast<unsigned long long>(kVx3DMaxNeighbourVisits));
        clear();
        return false;
    }
    m_scene = m_importer->ApplyPostProcessing(m_processingFlags & ~sceneShapingSteps);
    if (m_scene)
        return true;
    CVxMessageLogger().info("Assimp scene import failed%s", m_importer->GetErrorString());
    clear();
    return false;
}

// Drops the records before the importer, whose reset frees the scene they point into; the raw
// scene and animation pointers are nulled for the same reason. Emptying m_path lets the next
// import of the same file run. m_importFlags is kept, as later imports use it too.
void CVx3DModelScene::clear()
{
    m_meshes.clear();
    m_meshOrder.clear();
    m_morphChannels.clear();
    m_animations.clear();
    m_nodes.clear();
    m_nodeOrder.clear();
    m_bonePhysics.clear();
    m_hasMorphTargets = false;
    m_importer.reset();
    m_scene = nullptr;
    m_path = CVxString();
    m_modelFolder = CVxString();
    m_reflectivity.clear();
    m_wrapModes.clear();
    m_materials.clear();
    m_modelName = CVxString();
    m_companion = CVxJsonDocument();
    m_currentAnimation = nullptr;
    m_previousAnimation = nullptr;
    m_physicsState = nullptr;
}

SVx3DModelNode* CVx3DModelScene::findNode(const CVxString& name) const
{
    if (name.isEmpty() || !m_scene || !m_scene->mRootNode)
        return nullptr;
    // Assimp searches depth first from the root, so the first of several nodes with one name wins.
    // An unknown name gives a null node, which recordOf turns into a null record.
    return recordOf(m_scene->mRootNode->FindNode(name.toUtf8().constData()));
}

SVx3DModelNode* CVx3DModelScene::recordOf(const aiNode* node) const
{
    const auto found = m_nodes.find(node);
    return found == m_nodes.end() ? nullptr : found->second.get();
}
