// The edge image summed along the tangent field's flow line through the pixel, four steps each
// way, each step turned to keep its direction; the stroke's cover from the summed alpha.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D xdogSampler;
layout(binding = 2) uniform sampler2D sstSampler;

vec2 Tangent(vec2 at)
{
    return texture(sstSampler, at).rg * 2.0 - 1.0;
}

vec4 FlowLineSum(out float cover)
{
    vec4 sum = u.gaussianWeight[4] * texture(xdogSampler, vTexCoord);
    float steps = 0.0;
    for (int side = 0; side < 2; ++side) {
        vec2 d = side == 0 ? Tangent(vTexCoord) : -Tangent(vTexCoord);
        vec2 p = vTexCoord;
        for (int i = 0; i < 4; ++i) {
            p += d * u.sampleStep;
            steps += length(d);
            sum += u.gaussianWeight[side == 0 ? 5 + i : 3 - i] * texture(xdogSampler, p);
            vec2 next = Tangent(p);
            d = next * sign(dot(d, next));
        }
    }
    cover = smoothstep(0.3, 0.7, sum.a);
    if (steps == 0.0)
        cover = max(cover, texture(xdogSampler, vTexCoord - vec2(u.sampleStep.x, 0.0)).a);
    return sum;
}
