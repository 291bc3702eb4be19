#version 450

#include "Storyboard3DBicubicPatch.glsl"

// Lit surfaces: the normal is the cross product of the patch's tangents.
layout(location = 0) in vec2 texCoordAttr;
layout(location = 0) out vec3 vWorldPos;
layout(location = 1) out vec3 vNormal;
layout(location = 2) out vec2 vTexCoord;

layout(std140, binding = 0) uniform VertexUniformBlock
{
    mat4 modelMatrix;
    mat3 normalMatrix;
    mat4 viewProjectionMatrix;
    mat3 texCoordMatrix;
    STORYBOARD3D_PATCH_POINTS
} ubufVert;

layout(std140, binding = 1) uniform NormalSignUniformBlock
{
    float normalSign;
} ubufNormalSign;

void main()
{
    vec3 point;
    vec3 tangentS;
    vec3 tangentT;
    STORYBOARD3D_PATCH_EVALUATE(ubufVert, texCoordAttr.x, texCoordAttr.y, point, tangentS, tangentT)
    vec4 world = ubufVert.modelMatrix * vec4(point, 1.0);
    vWorldPos = world.xyz;
    vNormal = normalize(ubufVert.normalMatrix * (cross(tangentS, tangentT) * ubufNormalSign.normalSign));
    vTexCoord = (ubufVert.texCoordMatrix * vec3(texCoordAttr, 1.0)).xy;
    gl_Position = ubufVert.viewProjectionMatrix * world;
}
