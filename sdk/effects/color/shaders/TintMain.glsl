// The tint's adaptation in linear light, with srgbDecode and srgbEncode from the including stage.
layout(location = 0) in vec2 vTexCoord;
// The columns of the matrix from linear RGB through XYZ and the adaptation back to linear RGB.
layout(location = 1) in vec4 vUniforms[4];
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    mat3 transform = mat3(vUniforms[0].xyz, vUniforms[1].xyz, vUniforms[2].xyz);
    fragColor = vec4(srgbEncode(transform * srgbDecode(c.rgb)), c.a);
}
