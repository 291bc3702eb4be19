#version 450

// The narrow (three taps) and wide (five) Gaussians of the luma across.
#include "CartoonXDOGBlock.glsl"

layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    float wide = 0.0;
    float narrow = 0.0;
    for (int i = 0; i < 5; ++i) {
        float luma = dot(texture(texSampler, vTexCoords[i]).rgb, vec3(0.2126, 0.7152, 0.0722));
        wide += u.wgWeight[i] * luma;
        if (i >= 1 && i <= 3)
            narrow += u.ngWeight[i - 1] * luma;
    }
    fragColor = vec4(narrow, wide, 0.0, 1.0);
}
