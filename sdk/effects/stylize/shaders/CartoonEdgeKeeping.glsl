// A side texel's weight: its Gaussian weight, less as its colour moves from the centre's (none
// beyond 1 / normFactor).
float EdgeKeepingWeight(float gaussian, vec4 side, vec4 centre, float normFactor)
{
    return gaussian * (1.0 - min(normFactor * distance(side.rgb, centre.rgb), 1.0));
}
