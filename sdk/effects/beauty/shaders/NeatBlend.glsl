// The neat blend: the inverted detail layer laid over the input in one of three photographic modes
// (kMode 0 linear light, 1 overlay, 2 vivid light), mixed in by the intensity and, with kSkinKey,
// by the skin key of the nearly blended colour. Needs kMode, kSkinKey and SkinKey.glsl before.

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    int flipY;
    float intensity;
} u;

layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D highpassSampler;

float neatLuma(vec3 v)
{
    return dot(v, vec3(0.2126, 0.7152, 0.0722));
}

// The two quotients vanish at b = 0 and b = 1; a denominator held above zero gives their limits
// within the clamp (0 or 1 by the sign of the numerator) instead of NaN.
vec3 neatVividLight(vec3 c, vec3 b)
{
    vec3 burn = clamp(c - (1.0 - c) * (1.0 - 2.0 * b) / max(2.0 * b, 1e-6), 0.0, 1.0);
    vec3 dodge = clamp(c + c * (2.0 * b - 1.0) / max(2.0 * (1.0 - b), 1e-6), 0.0, 1.0);
    return mix(burn, dodge, smoothstep(0.4, 0.6, neatLuma(b)));
}

void main()
{
    vec2 inputCoord = u.flipY == 1 ? vec2(vTexCoord.x, 1.0 - vTexCoord.y) : vTexCoord;
    vec4 c = texture(texSampler, inputCoord);
    vec3 b = 1.0 - texture(highpassSampler, vTexCoord).rgb;
    vec3 f;
    float multiplier = 1.0;
    if (kMode == 0) {
        f = c.rgb + 2.0 * b - 1.0;
        multiplier = 0.45;
    } else if (kMode == 1) {
        f = mix(2.0 * c.rgb * b, clamp(1.0 - 2.0 * (1.0 - c.rgb) * (1.0 - b), 0.0, 1.0),
            smoothstep(0.4, 0.6, neatLuma(c.rgb)));
    } else {
        f = neatVividLight(c.rgb, b);
    }
    float key = kSkinKey ? skinKey(mix(c.rgb, f, 0.8)) : 1.0;
    fragColor = vec4(mix(c.rgb, f, u.intensity * multiplier * key), c.a);
}
