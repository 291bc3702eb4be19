// The noise layer added to a colour where its mask applies: each channel's own value, or their
// BT.709 luma on every channel.
vec4 AddNoise(vec4 s, vec4 z, float grayscale)
{
    vec3 d = z.rgb * 2.0 - 1.0;
    vec3 colour = s.rgb + d;
    vec3 grey = s.rgb + vec3(dot(d, vec3(0.2126, 0.7152, 0.0722)));
    return vec4(mix(s.rgb, mix(colour, grey, grayscale), z.a), s.a);
}
