// The frame of every blend shader: the layer (top) over the background (bottom), both
// premultiplied, each transparent outside its own picture. Half-float targets scale the colours by
// normalFactor around the blend so that values above 1 keep their headroom. The including stage
// defines blendColor.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec2 vBgTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    mat4 mvp;
    float opacity;
    float rgbGain;
    float normalFactor;
} u;
layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D bottomSampler;

vec3 blendColor(vec4 cs, vec4 cd);

bool outsideUnit(vec2 coord)
{
    return coord.x < 0.0 || coord.x > 1.0 || coord.y < 0.0 || coord.y > 1.0;
}

void main()
{
    vec4 top = outsideUnit(vTexCoord) ? vec4(0.0) : texture(texSampler, vTexCoord) * u.opacity;
    top.rgb *= u.rgbGain;
    vec4 bottom = outsideUnit(vBgTexCoord) ? vec4(0.0) : texture(bottomSampler, vBgTexCoord);
    top.rgb *= u.normalFactor;
    bottom.rgb *= u.normalFactor;
    fragColor = vec4(blendColor(top, bottom) / u.normalFactor, top.a + bottom.a * (1.0 - top.a));
}
