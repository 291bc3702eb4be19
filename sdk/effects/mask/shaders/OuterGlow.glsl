// The glow composite: the frame (row order turned by flipY where it differs from the glow's) with
// the tinted glow combined by the including stage's combine(). The glow lies outside the bright
// area (the mask), which keeps its own picture, and lends its coverage where the frame is
// transparent, so that it shows around a subject over nothing.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec3 color;
    int flipY;
} u;
layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D BlurSampler;
layout(binding = 3) uniform sampler2D MaskSampler;

vec3 combine(vec3 background, vec3 glow);

void main()
{
    vec2 frameCoord = u.flipY != 0 ? vec2(vTexCoord.x, 1.0 - vTexCoord.y) : vTexCoord;
    vec4 background = texture(texSampler, frameCoord);
    float glow = texture(BlurSampler, vTexCoord).a * (1.0 - texture(MaskSampler, vTexCoord).a);
    vec3 tinted = glow * u.color;
    float coverage = glow * max(u.color.r, max(u.color.g, u.color.b));
    fragColor = vec4(combine(background.rgb, tinted), background.a + coverage * (1.0 - background.a));
}
