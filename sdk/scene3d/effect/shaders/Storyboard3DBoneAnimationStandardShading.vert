#version 450

// Lit meshes skinned on the GPU: the bone matrix moves the normal with the position.
layout(location = 0) in vec3 posAttr;
layout(location = 1) in vec2 texCoordAttr;
layout(location = 2) in vec3 normalAttr;
layout(location = 3) in uvec4 boneIndices0;
layout(location = 4) in uvec4 boneIndices1;
layout(location = 5) in vec4 boneWeights0;
layout(location = 6) in vec4 boneWeights1;
layout(location = 0) out vec3 vWorldPos;
layout(location = 1) out vec3 vNormal;
layout(location = 2) out vec2 vTexCoord;

layout(std140, binding = 0) uniform VertexUniformBlock
{
    mat4 modelMatrix;
    mat3 normalMatrix;
    mat4 viewProjectionMatrix;
    mat3 texCoordMatrix;
} ubufVert;

layout(std140, binding = 1) uniform NormalSignUniformBlock
{
    float normalSign;
} ubufNormalSign;

#define BONE_BLOCK_BINDING 2
#include "Storyboard3DBoneSkinning.glsl"

void main()
{
    mat4 bone = skinMatrix(boneIndices0, boneIndices1, boneWeights0, boneWeights1);
    vec4 world = ubufVert.modelMatrix * (bone * vec4(posAttr, 1.0));
    vec3 normal = (bone * vec4(normalAttr, 0.0)).xyz;
    vWorldPos = world.xyz;
    vNormal = normalize(ubufVert.normalMatrix * (normal * ubufNormalSign.normalSign));
    vTexCoord = (ubufVert.texCoordMatrix * vec3(texCoordAttr, 1.0)).xy;
    gl_Position = ubufVert.viewProjectionMatrix * world;
}
