// The table of a cube with levels of any spacing: the shaper maps a value to its texture
// coordinate along an axis.
float shaped(float x)
{
    return texture(lut1DSampler, vec2(x, 0.5)).r;
}

vec3 lutTable(vec3 c)
{
    return cubeFetch(shaped(c.r), shaped(c.g), shaped(c.b));
}
