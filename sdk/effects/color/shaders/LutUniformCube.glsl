// The table of a cube whose levels are evenly spaced from 0 to 1.
vec3 lutTable(vec3 c)
{
    vec3 t = c * u.rgbToTexCoordRatio + u.texelSize1D * 0.5;
    return cubeFetch(t.r, t.g, t.b);
}
