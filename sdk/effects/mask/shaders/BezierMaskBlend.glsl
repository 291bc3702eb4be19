// A mask blend program: the new mask (texSampler0, times alpha, inverted when asked) combined with
// the masks so far (texSampler1, whose rows run the other way when flipY is set, times
// soFarOpacity or with soFarSubtract soFarOpacity less it) by the including stage's blend(), held
// in [0, 1] in all four channels.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    int inverseMask;
    float alpha;
    int flipY;
    float soFarOpacity;
    int soFarSubtract;
} u;
layout(binding = 1) uniform sampler2D texSampler0;
layout(binding = 2) uniform sampler2D texSampler1;

float blend(float a0, float a1);

void main()
{
    float a0 = texture(texSampler0, vTexCoord).r * u.alpha;
    vec2 soFar = u.flipY != 0 ? vec2(vTexCoord.x, 1.0 - vTexCoord.y) : vTexCoord;
    float a1 = texture(texSampler1, soFar).r;
    a1 = clamp(u.soFarSubtract != 0 ? u.soFarOpacity - a1 : a1 * u.soFarOpacity, 0.0, 1.0);
    if (u.inverseMask == 1)
        a0 = 1.0 - a0;
    fragColor = vec4(clamp(blend(a0, a1), 0.0, 1.0));
}
