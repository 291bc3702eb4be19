#version 450

#include "Storyboard3DBicubicPatch.glsl"

// Unlit surfaces: the vertex is the patch parameter (s, t).
layout(location = 0) in vec2 texCoordAttr;
layout(location = 0) out vec2 vTexCoord;

layout(std140, binding = 0) uniform UniformBlock
{
    mat4 mvpMatrix;
    mat3 texCoordMatrix;
    STORYBOARD3D_PATCH_POINTS
} ubufVert;

void main()
{
    vec3 point;
    vec3 tangentS;
    vec3 tangentT;
    STORYBOARD3D_PATCH_EVALUATE(ubufVert, texCoordAttr.x, texCoordAttr.y, point, tangentS, tangentT)
    vTexCoord = (ubufVert.texCoordMatrix * vec3(texCoordAttr, 1.0)).xy;
    gl_Position = ubufVert.mvpMatrix * vec4(point, 1.0);
}
