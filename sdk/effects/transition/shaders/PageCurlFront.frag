#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec3 vNormal;
layout(location = 2) in vec3 vEyeCoordPos;
layout(location = 3) in vec3 vEyeCoordDir;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBlock
{
    mat4 modelViewMat;
    mat4 projMat;
    mat3 normalMat;
    vec4 lightColor;
    int isDrawingShadow;
    int isDrawingBack;
} ubuf;
layout(binding = 1) uniform sampler2D texSampler;

// The front of the page is the picture itself.
void main()
{
    fragColor = texture(texSampler, vTexCoord);
}
