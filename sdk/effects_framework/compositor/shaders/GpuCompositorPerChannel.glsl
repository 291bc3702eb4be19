// Separable blends with a branch per channel: the including stage defines blendChannel(s, d).
float blendChannel(float s, float d);

vec3 blendChannels(vec3 s, vec3 d)
{
    return vec3(blendChannel(s.r, d.r), blendChannel(s.g, d.g), blendChannel(s.b, d.b));
}
