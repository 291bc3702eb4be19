// The colour structure tensor (E, F, G) of the Sobel gradient over the eight neighbours.
layout(location = 0) in vec2 vSobelSampleTexCoords[8];

layout(binding = 1) uniform sampler2D texSampler;

vec3 SobelTensor()
{
    vec3 topLeft = texture(texSampler, vSobelSampleTexCoords[0]).rgb;
    vec3 top = texture(texSampler, vSobelSampleTexCoords[1]).rgb;
    vec3 topRight = texture(texSampler, vSobelSampleTexCoords[2]).rgb;
    vec3 left = texture(texSampler, vSobelSampleTexCoords[3]).rgb;
    vec3 right = texture(texSampler, vSobelSampleTexCoords[4]).rgb;
    vec3 bottomLeft = texture(texSampler, vSobelSampleTexCoords[5]).rgb;
    vec3 bottom = texture(texSampler, vSobelSampleTexCoords[6]).rgb;
    vec3 bottomRight = texture(texSampler, vSobelSampleTexCoords[7]).rgb;
    vec3 gx = (topRight - topLeft) + 2.0 * (right - left) + (bottomRight - bottomLeft);
    vec3 gy = (topLeft - bottomLeft) + 2.0 * (top - bottom) + (topRight - bottomRight);
    return vec3(dot(gx, gx), dot(gx, gy), dot(gy, gy));
}
