#pragma once

#include "CVxJsonDocument.h"
#include "CVxMatrix4x4.h"
#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "SVx3DModelBonePhysics.h"
#include "SVx3DModelMaterial.h"
#include "SVx3DModelRecords.h"
#include "SVx3DModelWrapMode.h"
#include "VxStringHash.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Assimp {
class Importer;
}
struct aiMaterial;
struct aiScene;
struct aiVectorKey;
struct aiQuatKey;
class CVxStoryboard3DBoneOpInfo;
class CVxStoryboard3DMaterialInfo;
class CVxStoryboard3DMorphingInfo;
class CVxThreadPool;
struct SVx3DModelPhysicsState;
struct SVx3DModelSpringChain;
struct SVx3DVertexBufferDesc;
struct SVxStoryboardResourceFolder;
class CVxJsonObject;

// What update plays: the animation by name ("[default]" the first, "" or "[none]" none) at a time,
// and the previous animation with the layer times of the change, for the cross-fade.
struct SVx3DModelAnimationSelection {
    CVxString name { "[default]" };
    double time = 0; // milliseconds into the animation
    CVxString previousName;
    double transitionStart = 0; // layer milliseconds
    double lastStart = 0;
    double lastStop = 0;
};

// One imported 3D model file (glTF, glb, OBJ or FBX, read by Assimp once it passed the checks of
// Vx3DModelFileChecks_p.h; ":/" paths come from the resource bundles) with its own records over the importer's scene,
// and its pose of the last update. Import runs on its caller's thread and may spread the morph-target normals over a
// pool it waits for; update runs on the thread that renders the scene's owner. One thread at a time.
//
// Implementation map: CVx3DModelScene.cpp imports and clears, _records.cpp builds the node, mesh,
// bone and animation records, _sideFiles.cpp reads the companion and physics files and the layer
// texts, _morphNormals.cpp regenerates morph-target normals, _pose.cpp updates the pose and walks
// the draw items, _physics.cpp runs the spring chains, _materials.cpp builds the materials and
// _vertices.cpp fills the vertex streams of the GPU buffers.
class CVx3DModelScene {
public:
    enum ImportFlag : std::uint32_t { LargeIndices = 1, LandmarkBones = 2, BuiltInFaceModel = 4 };
    struct SImportOptions {
        bool useGeneratedNormals = false;
        float maxSmoothAngle = 180;
    };
    using CornerMarks = std::unordered_map<const aiMesh*, std::vector<std::uint8_t>>;
    // The detected position of a face landmark (kind as SVx3DModelBone::LandmarkKind), or null.
    using LandmarkLookup = const CVxVector3D* (*)(void* context, int kind, int index);
    using DrawItem = void (*)(void* context, const SVx3DModelMeshInstance& instance);

    // layerTexts is null or the layer's "reflectivity" and "animationWrapMode" texts; pool may be
    // null. Imports at once; keep the scene only when importer() and scene() are both set.
    CVx3DModelScene(const CVxString& path, const CVxString* layerTexts, CVxThreadPool* pool, std::uint32_t importFlags);
    ~CVx3DModelScene();
    CVx3DModelScene(const CVx3DModelScene&) = delete;
    CVx3DModelScene& operator=(const CVx3DModelScene&) = delete;

    // False when the file is refused (logged) or the importer could not read it; the same path again
    // does nothing.
    bool import(const CVxString& path, const CVxString* layerTexts, CVxThreadPool* pool);
    void clear();

    void update(void* context, const CVxMatrix4x4& modelMatrix, const SVx3DModelAnimationSelection& selection,
        double layerTime, SVx3DModelPhysicsState* physicsState, CVxStoryboard3DMorphingInfo* morphingInfo,
        CVxStoryboard3DMaterialInfo* materialInfo, CVxStoryboard3DBoneOpInfo* boneOperations,
        LandmarkLookup landmarkLookup, DrawItem drawItem);
    const aiAnimation* findAnimation(const CVxString& name) const;
    // The weights of a morph channel at the current time; false without an animation or keys.
    bool evaluateMorphWeights(const SVx3DModelAnimation* animation, const std::vector<SVx3DModelMorphKey>& keys,
        std::vector<double>* weights) const;
    SVx3DModelNode* findNode(const CVxString& name) const;

    const CVxString& path() const { return m_path; }
    const CVxString& modelFolder() const { return m_modelFolder; }
    const CVxJsonDocument& companionDocument() const { return m_companion; }
    bool hasMorphTargets() const { return m_hasMorphTargets; }
    const Assimp::Importer* importer() const { return m_importer.get(); }
    std::uint32_t processingFlags() const { return m_processingFlags; }
    std::uint32_t importFlags() const { return m_importFlags; }
    const aiScene* scene() const { return m_scene; }
    const std::vector<std::unique_ptr<SVx3DModelAnimation>>& animations() const { return m_animations; }
    const std::unordered_map<const aiNode*, std::unique_ptr<SVx3DModelNode>>& nodes() const { return m_nodes; }
    const std::vector<std::unique_ptr<SVx3DModelBonePhysics>>& bonePhysics() const { return m_bonePhysics; }
    const std::unordered_map<const aiMesh*, std::unique_ptr<SVx3DModelMesh>>& meshes() const { return m_meshes; }
    const std::unordered_map<const aiMeshMorphAnim*, std::unique_ptr<SVx3DModelMorphChannel>>& morphChannels() const
    {
        return m_morphChannels;
    }
    const std::unordered_map<CVxString, float>& reflectivityOverrides() const { return m_reflectivity; }
    const std::unordered_map<CVxString, SVx3DModelWrapMode>& wrapModes() const { return m_wrapModes; }
    const aiAnimation* currentAnimation() const { return m_currentAnimation; }
    double currentTime() const { return m_currentTime; }

    // Side files and layer texts, called by import in this order.
    void loadCompanionFile(const CVxString& path);
    void parseReflectivity(const CVxString& text);
    void parseWrapModes(const CVxString& text);
    void loadBonePhysicsFile(const CVxString& path);

    // Morph-target normals: the corner marks are taken before identical vertices are joined.
    CornerMarks buildCornerMarks() const;
    void regenerateMorphNormals(const CornerMarks& marks, const SImportOptions& options, CVxThreadPool* pool);

    void initPhysics(double time, SVx3DModelPhysicsState* state);
    void stepPhysics(double time);

    // One material a material index of the file, built by import after the bone records from the
    // file at path and its companion.
    const std::vector<SVx3DModelMaterial>& materials() const { return m_materials; }
    void buildMaterials(const CVxString& path);
    // The material setting of the settings' value for this model's name (a prefix of its file
    // name up to the first '.') and the index, over the defaults; false when it has none.
    bool materialOverride(
        const CVxStoryboard3DMaterialInfo* materialInfo, std::int32_t materialIndex, SVx3DModelMaterial* out) const;

    // Writes the mapped streams of a mesh's GPU record (any may be null): on the first fill every
    // stream, on an update only the positions, normals and tangents, morphed and skinned on the
    // processor as the record says. Inside update only, with its pose and morphing info;
    // allocates nothing past the first fill.
    void fillVertices(const SVx3DModelMesh& mesh, const SVx3DVertexBufferDesc& gpuRecord, bool updateOnly,
        float* positionNormal, float* textureCoordinates, float* tangents, void* bones) const;
    // The morph targets of the frame blended into the position-normal (and tangent) stream.
    void blendMorphTargets(const SVx3DModelMesh& mesh, float* positionNormal, float* tangents) const;

private:
    SImportOptions readImportOptions() const;
    bool readScene(const CVxString& path, const SImportOptions& options);
    void buildNodeRecords(const aiNode* node, SVx3DModelNode* parent);
    SVx3DModelMesh* addMeshRecord(unsigned meshIndex, SVx3DModelNode* owner);
    void buildBoneRecords(SVx3DModelMesh* mesh);
    void readLandmark(SVx3DModelBone* bone) const;
    void buildSkinData(SVx3DModelMesh* mesh);
    void buildAnimationRecords();
    void addMorphChannel(const aiMeshMorphAnim* channel, const SVx3DModelAnimation* animation);
    SVx3DModelNode* recordOf(const aiNode* node) const;

    void poseNodes();
    CVxMatrix4x4 landmarkTransform(const SVx3DModelNode& record) const;
    CVxMatrix4x4 animatedTransform(const SVx3DModelNode& record) const;
    CVxMatrix4x4 channelTransform(const aiNodeAnim* channel, const SVx3DModelAnimation& animation,
        const SVx3DModelNode& record, double ticks) const;
    CVxMatrix4x4 blendTransition(
        const SVx3DModelNode& record, const aiNodeAnim* current, const SVx3DModelAnimation& currentAnimation) const;
    CVxMatrix4x4 boneOperationTransform(const SVx3DModelNode& record) const;
    void collectDrawItems();
    void updatePhysics(double layerTime, SVx3DModelPhysicsState* state);

    void readMaterial(const aiMaterial& material, const CVxJsonObject* companion, SVx3DModelMaterial* record) const;
    static void readCompanionScalars(const CVxJsonObject& companion, SVx3DModelMaterial* record);
    void readTextureSlot(
        const aiMaterial& material, const CVxJsonObject* companion, int slot, SVx3DModelTextureSlot* out) const;
    void readSlotStrengths(const aiMaterial& material, const CVxJsonObject* companion, int slot, const CVxString& path,
        SVx3DModelTextureSlot* out) const;
    static void readCubeFaces(
        const CVxString& text, const SVxStoryboardResourceFolder& folder, SVx3DModelTextureSlot* out);
    // The morph channel weights of the current animation for the mesh into m_morphWeights.
    bool currentMorphWeights(const SVx3DModelMesh& mesh) const;

    void integrateChain(SVx3DModelSpringChain& chain, const CVxVector3D& referenceMove, float factor) const;
    void constrainChain(SVx3DModelSpringChain& chain) const;
    void writeBackChain(SVx3DModelSpringChain& chain) const;

    CVxString m_path;
    CVxString m_modelFolder;
    std::uint32_t m_importFlags = 0;
    CVxJsonDocument m_companion;
    bool m_hasMorphTargets = false;
    std::unique_ptr<Assimp::Importer> m_importer;
    std::uint32_t m_processingFlags = 0;
    const aiScene* m_scene = nullptr;
    std::vector<std::unique_ptr<SVx3DModelAnimation>> m_animations;
    std::unordered_map<const aiNode*, std::unique_ptr<SVx3DModelNode>> m_nodes;
    // The records depth first from the root, parents before children: the pose and the draw walk
    // run down this list instead of recursing through the tree.
    std::vector<SVx3DModelNode*> m_nodeOrder;
    std::vector<std::unique_ptr<SVx3DModelBonePhysics>> m_bonePhysics;
    std::unordered_map<const aiMesh*, std::unique_ptr<SVx3DModelMesh>> m_meshes;
    std::vector<const aiMesh*> m_meshOrder; // the mesh map's stable order: as the records were made
    std::unordered_map<const aiMeshMorphAnim*, std::unique_ptr<SVx3DModelMorphChannel>> m_morphChannels;
    std::unordered_map<CVxString, float> m_reflectivity;
    std::unordered_map<CVxString, SVx3DModelWrapMode> m_wrapModes;
    std::vector<SVx3DModelMaterial> m_materials;
    CVxString m_modelName;

    // Evaluation state of the last update.
    void* m_evaluationContext = nullptr;
    CVxMatrix4x4 m_modelMatrix;
    const aiAnimation* m_currentAnimation = nullptr;
    double m_currentTime = 0;
    const aiAnimation* m_previousAnimation = nullptr;
    double m_transitionStart = 0;
    double m_lastStart = 0;
    double m_lastStop = 0;
    SVx3DModelPhysicsState* m_physicsState = nullptr;
    CVxRefPtr<CVxStoryboard3DMorphingInfo> m_morphingInfo;
    CVxRefPtr<CVxStoryboard3DMaterialInfo> m_materialInfo;
    CVxRefPtr<CVxStoryboard3DBoneOpInfo> m_boneOperations;
    LandmarkLookup m_landmarkLookup = nullptr;
    DrawItem m_drawItem = nullptr;
    // The draw walk's material of a mesh whose setting replaces the file's, for one draw item.
    SVx3DModelMaterial m_overrideMaterial;
    // The morph weights of the mesh being filled; reserved at import so that fills allocate nothing.
    mutable std::vector<double> m_morphWeights;
};
