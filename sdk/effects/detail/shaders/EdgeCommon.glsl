// What the Sobel and Roberts stages share: their block (color, strength; sampleStep, threshold,
// smoothEdge) as inputs from the vertex stage, the red channel at a tap offset and the
// thresholded, scaled gradient drawn as the premultiplied edge colour.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec4 vUniforms[4];
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D texSampler;

// Level 0 explicitly: the frame has no mip levels, and implicit levels cost a software rasteriser
// the derivatives of every tap.
float RedAt(vec2 offset)
{
    return textureLod(texSampler, vTexCoord + vUniforms[1].xy * offset, 0.0).r;
}

vec4 EdgeColour(float gradient, float alpha)
{
    float threshold = vUniforms[1].z;
    float soft = smoothstep(threshold, threshold + 0.4, gradient);
    float hard = step(threshold, gradient);
    float g = min(gradient * mix(hard, soft, vUniforms[1].w) * 10.0 * vUniforms[0].w, 1.0);
    return vec4(vUniforms[0].rgb, 1.0) * g * alpha;
}
