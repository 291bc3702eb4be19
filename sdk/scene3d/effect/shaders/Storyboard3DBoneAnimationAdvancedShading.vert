#version 450

// Lit meshes with detail maps skinned on the GPU: normal and tangent move with the position.
layout(location = 0) in vec3 posAttr;
layout(location = 1) in vec2 texCoordAttr;
layout(location = 2) in vec3 normalAttr;
layout(location = 3) in vec3 tangentAttr;
layout(location = 4) in uvec4 boneIndices0;
layout(location = 5) in uvec4 boneIndices1;
layout(location = 6) in vec4 boneWeights0;
layout(location = 7) in vec4 boneWeights1;
layout(location = 0) out vec3 vWorldPos;
layout(location = 1) out vec3 vNormal;
layout(location = 2) out vec2 vTexCoord;
layout(location = 3) out vec3 vTangent;

layout(std140, binding = 0) uniform VertexUniformBlock
{
    mat4 modelMatrix;
    mat3 normalMatrix;
    mat4 viewProjectionMatrix;
    int hasNormalMap;
} ubufVert;

layout(std140, binding = 1) uniform NormalSignUniformBlock
{
    float normalSign;
} ubufNormalSign;

#define BONE_BLOCK_BINDING 3
#include "Storyboard3DBoneSkinning.glsl"

void main()
{
    mat4 bone = skinMatrix(boneIndices0, boneIndices1, boneWeights0, boneWeights1);
    vec4 world = ubufVert.modelMatrix * (bone * vec4(posAttr, 1.0));
    vec3 normal = (bone * vec4(normalAttr, 0.0)).xyz;
    vec3 tangent = (bone * vec4(tangentAttr, 0.0)).xyz;
    vWorldPos = world.xyz;
    vNormal = normalize(ubufVert.normalMatrix * (normal * ubufNormalSign.normalSign));
    vTangent = ubufVert.hasNormalMap == 1 ? normalize(mat3(ubufVert.modelMatrix) * tangent) : vec3(1.0, 0.0, 0.0);
    vTexCoord = texCoordAttr;
    gl_Position = ubufVert.viewProjectionMatrix * world;
}
