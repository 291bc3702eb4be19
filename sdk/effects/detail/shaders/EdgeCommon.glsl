// What the Sobel and Roberts stages share: their block, the red channel at a tap offset and the
// thresholded, scaled gradient drawn as the premultiplied edge colour.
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

float RedAt(vec2 offset)
{
    return texture(texSampler, vTexCoord + u.sampleStep * offset).r;
}

vec4 EdgeColour(float gradient, float alpha)
{
    float soft = smoothstep(u.threshold, u.threshold + 0.4, gradient);
    float hard = step(u.threshold, gradient);
    float g = min(gradient * mix(hard, soft, u.smoothEdge) * 10.0 * u.strength, 1.0);
    return vec4(u.color, 1.0) * g * alpha;
}
