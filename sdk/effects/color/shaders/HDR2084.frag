#version 450

#include "HdrToSdr.glsl"

// The ST 2084 EOTF, 1 meaning 10000 cd/m2.
vec3 pqToLinear(vec3 e)
{
    const float m1 = 0.1593017578125;
    const float m2 = 78.84375;
    const float c1 = 0.8359375;
    const float c2 = 18.8515625;
    const float c3 = 18.6875;
    vec3 p = pow(clamp(e, 0.0, 1.0), vec3(1.0 / m2));
    return pow(max(p - c1, 0.0) / (c2 - c3 * p), vec3(1.0 / m1));
}

void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    fragColor = toSdr(toXyz(pqToLinear(c.rgb)) * 10000.0, c.a);
}
