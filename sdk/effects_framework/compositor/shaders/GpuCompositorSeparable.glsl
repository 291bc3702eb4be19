// Blends whose formula works per channel on unpremultiplied colours: the including stage defines
// blendChannels(s, d), and this mixes its result with the parts of each colour the other leaves
// uncovered.
vec3 blendChannels(vec3 s, vec3 d);

vec3 unpremultiplied(vec4 color)
{
    return color.a <= 0.0 ? vec3(0.0) : color.rgb / max(color.a, 0.001);
}

vec3 blendColor(vec4 cs, vec4 cd)
{
    vec3 f = blendChannels(unpremultiplied(cs), unpremultiplied(cd));
    return f * cs.a * cd.a + cs.rgb * (1.0 - cd.a) + cd.rgb * (1.0 - cs.a);
}
