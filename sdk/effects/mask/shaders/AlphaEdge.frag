#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec3 color;
    float strength;
    vec2 sampleStep;
    float threshold;
    float smoothEdge;
} u;
layout(binding = 1) uniform sampler2D texSampler;

// Level 0 explicitly: the frame has no mip levels, and five reads with implicit levels cost a
// software rasteriser their derivatives.
float AlphaChangeTowards(float a, vec2 offset)
{
    return abs(a - textureLod(texSampler, vTexCoord + offset, 0.0).a);
}

void main()
{
    // The largest change towards the four neighbours, so that a shape's edge shows on all its sides
    // and the picture does not depend on which way the texture's rows run.
    float a = textureLod(texSampler, vTexCoord, 0.0).a;
    vec2 across = vec2(u.sampleStep.x, 0.0);
    vec2 along = vec2(0.0, u.sampleStep.y);
    float g = max(max(AlphaChangeTowards(a, across), AlphaChangeTowards(a, -across)),
        max(AlphaChangeTowards(a, along), AlphaChangeTowards(a, -along)));
    float hard = g >= u.threshold ? 1.0 : 0.0;
    float soft = smoothstep(u.threshold, u.threshold + 0.4, g);
    g *= mix(hard, soft, u.smoothEdge);
    g = min(g * 10.0 * u.strength, 1.0);
    fragColor = vec4(u.color * g, 1.0);
}
