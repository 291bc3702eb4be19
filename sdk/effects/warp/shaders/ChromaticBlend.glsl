// The fringes d added back to the input o, or to a grey copy of it; "lighten" keeps the smaller
// value, "darken" the larger.
vec4 chromaticBlend(vec4 o, vec4 d, vec2 blendingMode, float grayscale)
{
    float grey = dot(o, vec4(0.2125999927520752, 0.7152000069618225, 0.07220000028610229, 0.0));
    o = mix(o, vec4(grey, grey, grey, o.a), grayscale);
    vec4 c = o + d;
    vec4 lighten = min(o, c);
    vec4 darken = max(o, c);
    return mix(mix(c, lighten, blendingMode.x), darken, blendingMode.y);
}
