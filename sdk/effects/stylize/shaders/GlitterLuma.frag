#version 450

// BT.709 luma in red, green and blue; alpha stays.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 0) uniform sampler2D texSampler;

void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    float luma = dot(c, vec4(0.2126, 0.7152, 0.0722, 0.0));
    fragColor = vec4(vec3(luma), c.a);
}
