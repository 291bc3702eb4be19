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

// The back of the page is a pale grey of the picture with a highlight from the light above it.
void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    float g = 0.7 + 0.3 * dot(c.rgb, vec3(0.2125, 0.7154, 0.0721));
    vec3 lightDir = normalize(vec3(0.0, 900.0, 900.0) - vEyeCoordPos);
    vec3 reflected = normalize(reflect(-lightDir, vNormal));
    float specular = pow(max(dot(reflected, vEyeCoordDir), 0.0), 20.0);
    fragColor = vec4(g, g, g, c.a) + ubuf.lightColor * specular;
}
