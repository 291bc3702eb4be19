// Seven taps along one axis weighed as the pre-filter's, normFactor for its colour difference.
vec4 GradingBlur(vec2 axis)
{
    vec4 centre = texture(texSampler, vTexCoord);
    vec4 sum = centre * u.gaussianWeight[3];
    float weights = u.gaussianWeight[3];
    for (int i = 0; i < 7; ++i) {
        if (i == 3)
            continue;
        vec4 side = texture(texSampler, vTexCoord + axis * (float(i - 3) * u.sampleStep));
        float w = EdgeKeepingWeight(u.gaussianWeight[i], side, centre, u.normFactor);
        sum += side * w;
        weights += w;
    }
    return sum / weights;
}
