// The zoom streak's step at a coordinate: towards the centre, at most half a unit long, over
// blurLength texels at half the frame's width from it.
vec2 ZoomStep(vec2 coord)
{
    vec2 dir = u.center - coord;
    dir /= max(1.0, 2.0 * length(dir));
    return u.texelStep * u.blurLength * dir * 2.0 / max(1.0, float(u.sampleCount - 1));
}
