/*
 * Repairs an imported scene in place so that the indexes left in its meshes stay within their
 * vertex arrays. Vx3DDropUnsafeSceneParts takes each mesh through faces, morph targets and bone
 * weights, and drops what does not fit the mesh's vertex count, which itself stays as it is.
 * Arrays removed whole leave a null pointer behind, because the scene's destructor frees what is
 * still there.
 */
#include "Vx3DModelImportChecks_p.h"

#include "CVxMessageLogger.h"

#include <assimp/scene.h>

#include <algorithm>

namespace {

bool importChecksFacesInRange(const aiMesh& mesh)
{
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices > 0 && !face.mIndices)
            return false;
        for (unsigned i = 0; i < face.mNumIndices; ++i) {
            // Valid indexes end at mNumVertices - 1: with 100 vertices, 99 passes and 100 fails
            // the whole mesh.
            if (face.mIndices[i] >= mesh.mNumVertices)
                return false;
        }
    }
    return true;
}

void importChecksDropFaces(aiMesh* mesh)
{
    CVxMessageLogger().warning("Drop mesh with a face index out of range: %s", mesh->mName.C_Str());
    delete[] mesh->mFaces;
    mesh->mFaces = nullptr;
    mesh->mNumFaces = 0;
}

void importChecksDropForeignMorphTargets(aiMesh* mesh)
{
    if (!mesh->mAnimMeshes)
        return;
    unsigned kept = 0;
    for (unsigned i = 0; i < mesh->mNumAnimMeshes; ++i) {
        aiAnimMesh* target = mesh->mAnimMeshes[i];
        if (target && target->mNumVertices == mesh->mNumVertices) {
            // kept never passes i, so moving a target forward overwrites no slot still to be read.
            mesh->mAnimMeshes[kept++] = target;
            continue;
        }
        CVxMessageLogger().warning("Drop morph target of %s with another vertex count", mesh->mName.C_Str());
        delete target;
    }
    // Clears the slots behind the kept targets, which still hold moved or deleted pointers. If the
    // second of A, B, C is dropped, the array reads A, C, C before this and A, C, null after it.
    std::fill(mesh->mAnimMeshes + kept, mesh->mAnimMeshes + mesh->mNumAnimMeshes, nullptr);
    mesh->mNumAnimMeshes = kept;
}

void importChecksDropForeignWeights(aiMesh* mesh)
{
    for (unsigned b = 0; mesh->mBones && b < mesh->mNumBones; ++b) {
        aiBone* bone = mesh->mBones[b];
        if (!bone || !bone->mWeights)
            continue;
        const aiVertexWeight* end = bone->mWeights + bone->mNumWeights;
        // The weights that stay move to the front in their order, and the array keeps its
        // allocation; lowering mNumWeights cuts off the rest. A bone may end with no weights and
        // still stays in the mesh.
        const aiVertexWeight* kept = std::remove_if(bone->mWeights, bone->mWeights + bone->mNumWeights,
            [mesh](const aiVertexWeight& w) { return w.mVertexId >= mesh->mNumVertices; });
        if (kept == end)
            continue;
        CVxMessageLogger().warning("Drop weights of bone %s past the vertices of its mesh", bone->mName.C_Str());
        bone->mNumWeights = unsigned(kept - bone->mWeights);
    }
}

} // namespace

void Vx3DDropUnsafeSceneParts(aiScene* scene)
{
    for (unsigned m = 0; scene->mMeshes && m < scene->mNumMeshes; ++m) {
        aiMesh* mesh = scene->mMeshes[m];
        if (!mesh)
            continue;
        if (!importChecksFacesInRange(*mesh))
            importChecksDropFaces(mesh);
        importChecksDropForeignMorphTargets(mesh);
        importChecksDropForeignWeights(mesh);
    }
}

void Vx3DDropBitangents(aiScene* scene)
{
    for (unsigned m = 0; scene->mMeshes && m < scene->mNumMeshes; ++m) {
        aiMesh* mesh = scene->mMeshes[m];
        if (!mesh)
            continue;
        delete[] mesh->mBitangents;
        mesh->mBitangents = nullptr;
    }
}
