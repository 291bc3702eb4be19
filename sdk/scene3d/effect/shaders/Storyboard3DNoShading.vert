#version 450

// Unlit layers, and the background image drawn over the output's rectangle.
layout(location = 0) in vec3 posAttr;
layout(location = 1) in vec2 texCoordAttr;
layout(location = 0) out vec2 vTexCoord;

layout(std140, binding = 0) uniform VertexUniformBlock
{
    mat4 mvpMatrix;
    mat3 texCoordMatrix;
} ubufVert;

void main()
{
    vTexCoord = (ubufVert.texCoordMatrix * vec3(texCoordAttr, 1.0)).xy;
    gl_Position = ubufVert.mvpMatrix * vec4(posAttr, 1.0);
}
