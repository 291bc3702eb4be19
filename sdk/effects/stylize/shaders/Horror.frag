#version 450

layout(location = 0) in vec2 vSampleTexCoords[9];
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec2 sampleStep;
    vec2 patternSize;
} u;
layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D patternSampler;

const vec4 kLuma = vec4(0.2126, 0.7152, 0.0722, 0.0);

float luma(vec2 at)
{
    return dot(texture(texSampler, at), kLuma);
}

float rand(vec2 x)
{
    return fract(sin(dot(x, vec2(12.9898, 78.233))) * 43758.5453);
}

// From texture coordinates to coordinates whose v runs from the top of the picture, and back.
vec2 fromTop(vec2 at)
{
    return u.patternSize.y < 0.0 ? vec2(at.x, 1.0 - at.y) : at;
}

// Only every second cell of a checkerboard of cells carries a pattern, darker cells more of it.
// Cells are laid from the top of the picture (a negative patternSize.y marks an input stored
// bottom-up), so that both storage orders give the same drawing.
bool patternInk(vec2 at)
{
    vec2 size = abs(u.patternSize);
    vec2 t = fromTop(at);
    vec2 n = floor(t / size);
    if (mod(n.x, 2.0) + mod(n.y, 2.0) == 1.0)
        return false;
    vec2 origin = n * size;
    vec2 middle = origin + size * 0.5;
    float l = luma(fromTop(middle));
    if (l > 0.55)
        return false;
    float intensity = 1.0 - l / 0.55;
    float k = floor(rand(middle) * 6.0);
    vec2 local = (t - origin) / size;
    float p = texture(patternSampler, vec2((k + local.x) / 6.0, local.y)).r;
    return intensity >= p;
}

bool edgeInk()
{
    float tl = luma(vSampleTexCoords[0]);
    float t = luma(vSampleTexCoords[1]);
    float tr = luma(vSampleTexCoords[2]);
    float lf = luma(vSampleTexCoords[3]);
    float r = luma(vSampleTexCoords[5]);
    float bl = luma(vSampleTexCoords[6]);
    float b = luma(vSampleTexCoords[7]);
    float br = luma(vSampleTexCoords[8]);
    float gx = (tr - tl) + 2.0 * (r - lf) + (br - bl);
    float gy = (tl - bl) + 2.0 * (t - b) + (tr - br);
    return abs(gx) + abs(gy) >= 0.5;
}

void main()
{
    vec2 t = vSampleTexCoords[4];
    vec4 c = texture(texSampler, t);
    bool ink = dot(c, kLuma) < 0.05 || patternInk(t) || edgeInk();
    fragColor = ink ? vec4(0.0, 0.0, 0.0, 1.0) : c;
}
