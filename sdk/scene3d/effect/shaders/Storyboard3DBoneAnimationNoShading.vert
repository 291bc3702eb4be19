#version 450

// Unlit meshes skinned on the GPU; the shadow maps of such meshes use it too.
layout(location = 0) in vec3 posAttr;
layout(location = 1) in vec2 texCoordAttr;
layout(location = 2) in uvec4 boneIndices0;
layout(location = 3) in uvec4 boneIndices1;
layout(location = 4) in vec4 boneWeights0;
layout(location = 5) in vec4 boneWeights1;
layout(location = 0) out vec2 vTexCoord;

layout(std140, binding = 0) uniform VertexUniformBlock
{
    mat4 mvpMatrix;
    mat3 texCoordMatrix;
} ubufVert;

#define BONE_BLOCK_BINDING 3
#include "Storyboard3DBoneSkinning.glsl"

void main()
{
    mat4 bone = skinMatrix(boneIndices0, boneIndices1, boneWeights0, boneWeights1);
    vTexCoord = (ubufVert.texCoordMatrix * vec3(texCoordAttr, 1.0)).xy;
    gl_Position = ubufVert.mvpMatrix * (bone * vec4(posAttr, 1.0));
}
