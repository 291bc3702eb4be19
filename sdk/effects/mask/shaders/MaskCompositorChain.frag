#version 450
#include "MaskBlendModes.glsl"

// Up to four masks of the compositor in one pass: the first (texSampler0) times alphas[0], or with
// subtractFirst alphas[0] less it, then each next one (times its alpha) blended by its mode into
// the result, held in [0, 1] after every step as a chain of single blends would store it. A set
// flipY marks a mask whose rows run the other way than the first one's.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec4 alphas;
    int mode1;
    int mode2;
    int mode3;
    int flipY1;
    int flipY2;
    int flipY3;
    int subtractFirst;
    int count;
} u;
layout(binding = 1) uniform sampler2D texSampler0;
layout(binding = 2) uniform sampler2D texSampler1;
layout(binding = 3) uniform sampler2D texSampler2;
layout(binding = 4) uniform sampler2D texSampler3;

vec2 rowsOf(int flipY)
{
    return flipY != 0 ? vec2(vTexCoord.x, 1.0 - vTexCoord.y) : vTexCoord;
}

float blendNext(int mode, float next, float alpha, float soFar)
{
    return clamp(maskBlend(mode, next * alpha, soFar), 0.0, 1.0);
}

void main()
{
    float first = texture(texSampler0, vTexCoord).r;
    float a = clamp(u.subtractFirst != 0 ? u.alphas.x - first : first * u.alphas.x, 0.0, 1.0);
    if (u.count > 1)
        a = blendNext(u.mode1, texture(texSampler1, rowsOf(u.flipY1)).r, u.alphas.y, a);
    if (u.count > 2)
        a = blendNext(u.mode2, texture(texSampler2, rowsOf(u.flipY2)).r, u.alphas.z, a);
    if (u.count > 3)
        a = blendNext(u.mode3, texture(texSampler3, rowsOf(u.flipY3)).r, u.alphas.w, a);
    fragColor = vec4(a);
}
