// The 8-bit output: the mapped colour mixed in by the intensity, weighed by the pixel's alpha.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    fragColor = vec4(mix(c.rgb, lutTable(c.rgb), u.intensity * c.a), c.a);
}
