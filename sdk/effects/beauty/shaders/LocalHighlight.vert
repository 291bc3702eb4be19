#version 450

layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 texCoordOri0;
layout(location = 2) in vec2 texCoordOri1;
layout(location = 3) in vec2 texCoordBlur;
layout(location = 0) out vec2 vDetailTexCoord;
layout(location = 1) out vec2 vCurrentTexCoord;
layout(location = 2) out vec2 vBlurTexCoord;

void main()
{
    vDetailTexCoord = texCoordOri0;
    vCurrentTexCoord = texCoordOri1;
    vBlurTexCoord = texCoordBlur;
    gl_Position = vec4(pos, 0.0, 1.0);
}
