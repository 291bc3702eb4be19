#version 450

// The band's limits arrive as inputs from the vertex stage: thresMin, thresMax, tolerance and
// inverseMidTones in vUniforms[0].
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec4 vUniforms[4];
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    float thresMin = vUniforms[0].x;
    float thresMax = vUniforms[0].y;
    float tolerance = vUniforms[0].z;
    vec4 c = texture(texSampler, vTexCoord);
    // A transparent pixel has no colour: its straight colour is taken as black, and its mask
    // weighs nothing anyway.
    vec3 rgb = c.a > 0.0 ? min(c.rgb / c.a, vec3(1.0)) : vec3(0.0);
    float g = dot(rgb, vec3(0.299, 0.587, 0.114));
    float lo = (1.0 - tolerance) * thresMin;
    float hi = thresMax + (1.0 - thresMax) * tolerance;
    float mask = g >= lo && g <= hi ? 1.0 : 0.0;
    mask = mix(mask, 1.0 - mask, vUniforms[0].w);
    fragColor = vec4(mask * clamp(c.a, 0.0, 1.0));
}
