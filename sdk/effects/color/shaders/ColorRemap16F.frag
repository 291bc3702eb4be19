#version 450

layout(location = 0) in vec2 vTexCoord;
// The saturation in x.
layout(location = 1) in vec4 vUniforms[4];
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D lutSampler;

// The table at the texel centres nearest to p * 255, each channel from its own column.
vec3 table(vec3 p)
{
    vec3 at = p * 0.99609375 + 0.001953125;
    return vec3(texture(lutSampler, vec2(at.r, 0.5)).r, texture(lutSampler, vec2(at.g, 0.5)).g,
        texture(lutSampler, vec2(at.b, 0.5)).b);
}

void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    vec3 rgb = c.rgb * (1.0 / max(c.a, 0.001));
    float luma = dot(rgb, vec3(0.2126, 0.7152, 0.0722));
    rgb = luma + (rgb - luma) * vUniforms[0].x;
    // Each output channel depends on its own input channel alone, so the cell interpolation of the
    // table over the unit cube reduces to a straight line per channel through its cell's ends:
    // inside [0, 1] the table itself, above 1 the extension of its last step over the whole range,
    // below 0 its first value.
    vec3 origin = min(floor(rgb), vec3(0.0));
    vec3 mapped = any(greaterThan(rgb, vec3(1.0)))
        ? mix(table(origin), table(origin + 1.0), rgb - origin)
        : table(rgb);
    fragColor = vec4(mapped * c.a, c.a);
}
