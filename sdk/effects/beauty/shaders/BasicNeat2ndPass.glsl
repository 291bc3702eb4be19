// The vertical blur of the work frame, mixed into the input by the skin key of the nearly blurred
// colour and the intensity. Needs BasicNeatBlur.glsl and SkinKey.glsl before.
layout(location = 0) in vec2 vTexCoord;
layout(location = 9) in vec2 vBlurTexCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 2) uniform sampler2D texSampler;
layout(binding = 3) uniform sampler2D blurSampler;

void main()
{
    vec4 o = texture(texSampler, vTexCoord);
    vec4 b = basicNeatBlur(blurSampler, vBlurTexCoord);
    float key = skinKey(mix(o.rgb, b.rgb, 0.8));
    fragColor = mix(o, b, key * vPass.w);
}
