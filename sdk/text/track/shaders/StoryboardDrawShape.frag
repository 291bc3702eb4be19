#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBlock
{
    mat4 mvp;
    vec4 shapeColor;
    float useShapeColor;
    float rgbGain;
} ubuf;
layout(binding = 1) uniform sampler2D texSampler;

// With useShapeColor the texture gives only coverage, tinted by the shape colour.
void main()
{
    vec4 t = texture(texSampler, vTexCoord);
    vec4 own = t * ubuf.shapeColor.a;
    vec4 tinted = vec4(ubuf.shapeColor.rgb, 1.0) * (t.a * ubuf.shapeColor.a);
    vec4 o = mix(own, tinted, ubuf.useShapeColor);
    fragColor = vec4(o.rgb * ubuf.rgbGain, o.a);
}
