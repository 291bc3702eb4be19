// The tint's adaptation in linear light, with srgbDecode and srgbEncode from the including stage.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    mat3 transformMat;
} u;
layout(binding = 1) uniform sampler2D texSampler;

// Rows of the sRGB primaries' matrix to four decimals and of its exact inverse, so that a neutral
// transform gives the colour back; v * mat3(rows) is the matrix applied to v.
const mat3 kRgbToXyzRows = mat3(vec3(0.4124, 0.3576, 0.1805), vec3(0.2126, 0.7152, 0.0722),
    vec3(0.0193, 0.1192, 0.9505));
const mat3 kXyzToRgbRows = mat3(vec3(3.240625477, -1.537207972, -0.498628599),
    vec3(-0.968930715, 1.875756061, 0.041517524), vec3(0.055710120, -0.204021051, 1.056995942));

void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    vec3 xyz = srgbDecode(c.rgb) * kRgbToXyzRows;
    vec3 adapted = u.transformMat * xyz;
    fragColor = vec4(srgbEncode(adapted * kXyzToRgbRows), c.a);
}
