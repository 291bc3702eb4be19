#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;
layout(binding = 0) uniform sampler2D mask;

// About 1 in the uncertain band between background and foreground, 0 outside it.
void main()
{
    float m = texture(mask, vTexCoord).r;
    fragColor = vec4(smoothstep(0.09, 0.11, m) * smoothstep(0.09, 0.11, 1.0 - m));
}
