#version 450

// Lit layers: world position and normal for the fragment stage.
layout(location = 0) in vec3 posAttr;
layout(location = 1) in vec2 texCoordAttr;
layout(location = 2) in vec3 normalAttr;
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

// -1 while the back faces are drawn, so that they are lit from their own side.
layout(std140, binding = 1) uniform NormalSignUniformBlock
{
    float normalSign;
} ubufNormalSign;

void main()
{
    vec4 world = ubufVert.modelMatrix * vec4(posAttr, 1.0);
    vWorldPos = world.xyz;
    vNormal = normalize(ubufVert.normalMatrix * (normalAttr * ubufNormalSign.normalSign));
    vTexCoord = (ubufVert.texCoordMatrix * vec3(texCoordAttr, 1.0)).xy;
    gl_Position = ubufVert.viewProjectionMatrix * world;
}
