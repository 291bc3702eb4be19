// A cube texture holds the colour of levels (r, g, b) at texel (g * N + b, r). Given the texture
// coordinates of a colour along each axis (half-texel offsets included), the sampler filters red
// and blue and the mix filters green between two slices.
layout(binding = 2) uniform sampler2D lutSampler;

vec3 cubeFetch(float red, float green, float blue)
{
    float n = u.texelSize1D;
    float g = green - n * 0.5;
    float g0 = floor(g / n) * n;
    float f = (g - g0) / n;
    float u0 = g0 + blue * n;
    return mix(texture(lutSampler, vec2(u0, red)).rgb, texture(lutSampler, vec2(u0 + n, red)).rgb, f);
}
