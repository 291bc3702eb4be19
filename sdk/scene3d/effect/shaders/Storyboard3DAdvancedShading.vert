#version 450

// Lit meshes with detail maps: the tangent frame goes to the fragment stage with the normal.
layout(location = 0) in vec3 posAttr;
layout(location = 1) in vec2 texCoordAttr;
layout(location = 2) in vec3 normalAttr;
layout(location = 3) in vec3 tangentAttr;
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

void main()
{
    vec4 world = ubufVert.modelMatrix * vec4(posAttr, 1.0);
    vWorldPos = world.xyz;
    vNormal = normalize(ubufVert.normalMatrix * (normalAttr * ubufNormalSign.normalSign));
    vTangent = ubufVert.hasNormalMap == 1 ? normalize(mat3(ubufVert.modelMatrix) * tangentAttr) : vec3(1.0, 0.0, 0.0);
    // The maps' own matrix lives in the fragment block.
    vTexCoord = texCoordAttr;
    gl_Position = ubufVert.viewProjectionMatrix * world;
}
