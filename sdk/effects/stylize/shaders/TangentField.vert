#version 450

// The eight Sobel neighbours' coordinates: top-left, top, top-right, left, right, bottom-left,
// bottom, bottom-right (+v is top).
layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 texCoord;
layout(location = 0) out vec2 vSobelSampleTexCoords[8];

layout(std140, binding = 0) uniform ubuf
{
    vec2 sobelSampleStep;
} u;

void main()
{
    vec2 s = u.sobelSampleStep;
    vSobelSampleTexCoords[0] = texCoord + s * vec2(-1.0, 1.0);
    vSobelSampleTexCoords[1] = texCoord + s * vec2(0.0, 1.0);
    vSobelSampleTexCoords[2] = texCoord + s * vec2(1.0, 1.0);
    vSobelSampleTexCoords[3] = texCoord + s * vec2(-1.0, 0.0);
    vSobelSampleTexCoords[4] = texCoord + s * vec2(1.0, 0.0);
    vSobelSampleTexCoords[5] = texCoord + s * vec2(-1.0, -1.0);
    vSobelSampleTexCoords[6] = texCoord + s * vec2(0.0, -1.0);
    vSobelSampleTexCoords[7] = texCoord + s * vec2(1.0, -1.0);
    gl_Position = vec4(pos, 0.0, 1.0);
}
