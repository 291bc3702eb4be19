#version 450

#include "HdrToSdr.glsl"

// The inverse of the BT.2100 HLG OETF.
vec3 hlgToLinear(vec3 x)
{
    vec3 upper = (exp((x - 0.55991073) / 0.17883277) + 0.28466892) / 12.0;
    return mix(upper, x * x / 3.0, lessThanEqual(x, vec3(0.5)));
}

// The system gamma of 1.2 for a 1000 cd/m2 display.
void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    vec3 xyz = toXyz(hlgToLinear(c.rgb));
    fragColor = toSdr(xyz * 1000.0 * pow(xyz.y, 0.2), c.a);
}
