#version 450

layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 texCoord;
layout(location = 0) out vec2 vTexCoord;

layout(std140, binding = 1) uniform UniformBlock
{
    mat3 texCoordMatrix;
    float frequency;
    float time;
    float amplitude;
    float amplitudeThresh;
    float repeat;
    float horizontal;
} ubuf;

void main()
{
    vTexCoord = (ubuf.texCoordMatrix * vec3(texCoord, 1.0)).xy;
    // Along the axis of travel, 0 at the left (or bottom) edge and 1 at the right (or top), less the time.
    float x = (ubuf.horizontal == 1.0 ? (pos.x + 1.0) / 2.0 : (pos.y + 1.0) / 2.0) - ubuf.time;
    float w = sin(6.28 * ubuf.frequency * x) * ubuf.amplitude;
    w = sign(w) * max(abs(w) - ubuf.amplitudeThresh, 0.0) * 2.0;
    float window = x >= 0.0 && x <= 1.0 / max(ubuf.frequency, 0.0001) ? 1.0 : 0.0;
    w *= min(window + ubuf.repeat, 1.0);
    gl_Position = ubuf.horizontal == 1.0 ? vec4(pos.x, pos.y + w, 0.0, 1.0) : vec4(pos.x + w, pos.y, 0.0, 1.0);
}
