#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

// Ranges as (x start, y start, x end, y end). Forwards maps the flat plane to angles, inverted
// the angles back to the plane; only forwards folds positions beyond the unit circle back in.
layout(std140, binding = 0) uniform UniformBlock
{
    vec2 enabledAxis;
    vec4 inputRange;
    vec4 outputRange;
    vec3 wrapMode;
    float inverted;
} ubuf;
layout(binding = 1) uniform sampler2D texSampler;

vec2 toOutput(vec2 value)
{
    return (value - ubuf.outputRange.xy) / (ubuf.outputRange.zw - ubuf.outputRange.xy);
}

vec2 forwards(vec2 uv)
{
    vec2 pos = mix(ubuf.inputRange.xy, ubuf.inputRange.zw, uv);
    float len = length(pos);
    vec2 n = len > 0.0 ? pos / len : vec2(0.0);
    float outside = len >= 1.0 ? 1.0 : 0.0;
    pos = n * mod(len, 1.0);
    if (ubuf.wrapMode.y == 1.0)
        pos = mix(pos, n - pos, outside);
    if (ubuf.wrapMode.z == 1.0)
        pos = mix(pos, n, outside);
    vec2 radius = vec2(sqrt(max(1.0 - pos.y * pos.y, 0.0)), sqrt(max(1.0 - pos.x * pos.x, 0.0)));
    radius = mix(vec2(1.0), radius, ubuf.enabledAxis);
    // On the unit circle itself a radius may round to 0; the ratio there is 1 in magnitude.
    vec2 theta = asin(clamp(pos / max(radius, vec2(1e-6)), -1.0, 1.0));
    return toOutput(theta);
}

vec2 inverse(vec2 uv)
{
    vec2 arc = mix(ubuf.inputRange.xy, ubuf.inputRange.zw, uv);
    vec2 radius = mix(vec2(1.0), vec2(cos(arc.y), cos(arc.x)), ubuf.enabledAxis);
    return toOutput(sin(arc) * radius);
}

void main()
{
    fragColor = texture(texSampler, ubuf.inverted == 1.0 ? inverse(vTexCoord) : forwards(vTexCoord));
}
