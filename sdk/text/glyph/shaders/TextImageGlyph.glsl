// Without repeat support for any texture size the sampler clamps, so the image tiles here.
vec2 imageCoordinate(vec2 coord, int supportNpotTexture)
{
    return supportNpotTexture != 0 ? coord : fract(coord);
}
