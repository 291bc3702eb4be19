// The skin-colour key of the smoothing effects: how much a colour looks like skin or lips and not
// like hair, from three Gaussian models of its chroma, faded out towards black and white. At most
// 0.6.

// The exponent's argument, d' M d of the chroma's distance to the class's mean.
float skinKeyDistance(vec2 uv, vec2 mean, vec3 m)
{
    vec2 d = uv - mean;
    return m.x * d.x * d.x + 2.0 * m.y * d.x * d.y + m.z * d.y * d.y;
}

float skinKey(vec3 t)
{
    float y = dot(t, vec3(0.2126, 0.7152, 0.0722));
    vec2 uv = vec2(dot(t, vec3(-0.09991, -0.33609, 0.436)), dot(t, vec3(0.436, -0.3960227, -0.0399773)));
    float skin = exp(-0.5 * skinKeyDistance(uv, vec2(-0.0555284321, 0.0715473890),
        vec3(4690.9677734375, 2655.77685546875, 2363.169921875)));
    float lip = exp(-0.5 * skinKeyDistance(uv, vec2(-0.0274, 0.1053),
        vec3(3304.74365234375, 737.21697998046875, 1317.7054443359375)));
    // A hair probability of 0.01 or more, exp(-0.5 q) >= 0.01, without the exponential.
    float hairDistance = skinKeyDistance(uv, vec2(-0.0024077829, 0.0042250096),
        vec3(20579.23828125, 11937.1689453125, 10801.1796875));
    float positive = 0.75 * lip + skin;
    positive = positive < 0.01 ? 0.0 : positive;
    float negative = hairDistance <= 9.2103404 ? 1.0 : 0.0;
    float light = smoothstep(0.2, 0.45, y) * (1.0 - smoothstep(0.6, 0.99, y));
    positive *= light;
    negative *= 1.0 - light;
    return 0.6 * sqrt(positive / (0.05 + positive + negative));
}
