#version 450

// The pixels whose luma lies in the band of skin, premultiplied by the band, so that a mean of them
// over its alpha is the mean skin colour.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 0) uniform sampler2D texSampler;

void main()
{
    vec4 texel = texture(texSampler, vTexCoord);
    vec3 rgb = texel.rgb / max(texel.a, 0.001);
    float gray = dot(rgb, vec3(0.299, 0.587, 0.114));
    float a = gray >= 40.0 / 255.0 && gray <= 210.0 / 255.0 ? 1.0 : 0.0;
    fragColor = vec4(rgb * a, a);
}
