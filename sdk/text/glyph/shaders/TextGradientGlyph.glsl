// The ramp's colour at a mask coordinate whose s axis is stretched by the mask's aspect ratio.
vec4 gradientColor(sampler2D ramp, vec2 maskCoord, vec2 startPoint, vec2 direction, float aspectRatio)
{
    vec2 c = vec2(maskCoord.x * aspectRatio, maskCoord.y);
    float p = dot(c - startPoint, direction) / dot(direction, direction);
    return texture(ramp, vec2(p, 0.0));
}
