#version 450

// Line art recoloured: the line strength is how dark the pixel is; lines take the colour (or the
// gradient's colour here) on white or on nothing, and the glow lightens the strongest ones.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    mat3 texCoordMatrix;
    vec3 color;
    float transparent;
    float isGradient;
    float isGlow;
} u;
layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D gradientSampler;

void main()
{
    vec4 s = texture(texSampler, (u.texCoordMatrix * vec3(vTexCoord, 1.0)).xy);
    float strength = dot(vec3(1.0) - s.rgb, vec3(0.2126, 0.7152, 0.0722));
    vec3 fill = u.isGradient == 1.0 ? texture(gradientSampler, vTexCoord).rgb : u.color;
    vec3 colour = mix(vec3(1.0 - u.transparent), fill, strength);
    float a = u.transparent == 1.0 ? s.a * strength : s.a;
    if (u.isGlow == 1.0) {
        colour = sqrt(mix(colour, vec3(1.0), smoothstep(0.7, 0.95, strength)));
        a = step(0.0, a);
    }
    fragColor = vec4(colour * a, a);
}
