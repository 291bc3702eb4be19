// The taps of one separable pass: REACH on either side of the centre, sampleStep apart, weighed by
// their distance from it.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float weights[REACH + 1];
    vec2 sampleStep;
} u;

layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec4 sum = texture(texSampler, vTexCoord) * u.weights[0];
    for (int i = 1; i <= REACH; ++i) {
        vec2 offset = float(i) * u.sampleStep;
        sum += (texture(texSampler, vTexCoord - offset) + texture(texSampler, vTexCoord + offset)) * u.weights[i];
    }
    fragColor = sum;
}
