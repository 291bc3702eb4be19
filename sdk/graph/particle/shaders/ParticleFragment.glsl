// The particle programs' fragment stage: sprite times colour, which holds the tail fade's opacity
// (PARTICLE_TABLES: times the colour over life), and the half-float output's gain on the colour
// alone.

layout(location = 0) in vec4 vColor;
layout(location = 1) in vec2 vTexCoord;
#if PARTICLE_TABLES
layout(location = 2) in float vColorTableProgress;
#endif
layout(location = 3) in float vGain;
layout(location = 0) out vec4 fragColor;

layout(binding = 2) uniform sampler2D imageSampler;
#if PARTICLE_TABLES
layout(binding = 3) uniform sampler2D colorTableSampler;
#endif

void main()
{
    vec4 c = texture(imageSampler, vTexCoord) * vColor;
#if PARTICLE_TABLES
    c *= texture(colorTableSampler, vec2(vColorTableProgress, 0.0));
#endif
    fragColor = vec4(c.rgb * vGain, c.a);
}
