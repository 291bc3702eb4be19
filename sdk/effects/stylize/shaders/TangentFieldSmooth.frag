#version 450

// Directions smoothed along one axis over four neighbours, each turned to the centre's side of
// the line; a centre without direction stays as it is.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec2 sampleStep;
} u;

layout(binding = 1) uniform sampler2D texSampler;

vec2 Decoded(vec2 at)
{
    return texture(texSampler, at).rg * 2.0 - 1.0;
}

void main()
{
    vec4 centre = texture(texSampler, vTexCoord);
    vec2 c = centre.rg * 2.0 - 1.0;
    vec2 sum = c;
    for (int i = -2; i <= 2; ++i) {
        if (i == 0)
            continue;
        vec2 n = Decoded(vTexCoord + float(i) * u.sampleStep);
        sum += n * sign(dot(c, n));
    }
    vec4 smoothed = vec4((normalize(sum) + 1.0) * 0.5, 0.0, 1.0);
    fragColor = length(c) < 0.01 ? centre : smoothed;
}
