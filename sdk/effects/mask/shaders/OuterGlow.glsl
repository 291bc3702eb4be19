// The glow composite: the frame (row order turned by flipY where it differs from the glow's) with
// the tinted glow combined by the including stage's combine(). The glow is a premultiplied white
// layer, so its colour is its coverage; the frame keeps its own alpha.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec3 color;
    int flipY;
} u;
layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D BlurSampler;

vec3 combine(vec3 background, vec3 glow);

void main()
{
    vec2 frameCoord = u.flipY != 0 ? vec2(vTexCoord.x, 1.0 - vTexCoord.y) : vTexCoord;
    vec4 background = texture(texSampler, frameCoord);
    vec3 glow = texture(BlurSampler, vTexCoord).rgb;
    fragColor = vec4(combine(background.rgb, glow * u.color), background.a);
}
