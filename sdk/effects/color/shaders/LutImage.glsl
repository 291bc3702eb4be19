// The table of a square LUT image of quads x quads tiles, blue choosing the tile and red and green
// the place in it; two neighbouring tiles are mixed.
layout(std140, binding = 0) uniform ubuf
{
    float lutOriginIsTopLeft;
    float intensity;
    float resolution;
    float quads;
} u;
layout(binding = 2) uniform sampler2D lutSampler;

vec3 tileFetch(float tile, vec3 c)
{
    vec2 cell = vec2(mod(tile, u.quads), floor(tile / u.quads));
    vec2 p = cell / u.quads + 0.5 / u.resolution + (1.0 / u.quads - 1.0 / u.resolution) * c.rg;
    if (u.lutOriginIsTopLeft == 0.0)
        p.y = 1.0 - p.y;
    return texture(lutSampler, p).rgb;
}

vec3 lutTable(vec3 c)
{
    float beta = c.b * (u.quads * u.quads - 1.0);
    return mix(tileFetch(floor(beta), c), tileFetch(ceil(beta), c), fract(beta));
}
