// The horizontal blur of basic neat into its work frame. Needs BasicNeatBlur.glsl before.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 2) uniform sampler2D texSampler;

void main()
{
    fragColor = basicNeatBlur(texSampler, vTexCoord);
}
