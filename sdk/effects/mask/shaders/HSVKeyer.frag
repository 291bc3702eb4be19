#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float hueCenter;
    float satCenter;
    float valCenter;
    float isPremultiply;
    float aperture;
    float satWidth;
    float valWidth;
    float hueRollOff;
    float satRollOff;
    float valRollOff;
} u;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    float cu = dot(c.rgb, vec3(-0.09991, -0.33609, 0.436));
    float cv = dot(c.rgb, vec3(0.615, -0.55861, -0.05639));
    float hy = 0.866 * (c.g - c.b);
    float hx = 0.5 * (2.0 * c.r - c.g - c.b);
    // atan(0, 0) is undefined in GLSL; greys take hue 0 as atan2f gives.
    float hue = (hx == 0.0 && hy == 0.0) ? 0.0 : degrees(atan(hy, hx));
    float sat = sqrt(cu * cu + cv * cv) / 0.75387;
    float val = max(c.r, max(c.g, c.b));
    float hrf = max(u.hueRollOff, 0.01);
    float srf = max(u.satRollOff, 0.01);
    float vrf = max(u.valRollOff, 0.01);
    float dh = hue - u.hueCenter;
    if (dh >= 180.0)
        dh -= 360.0;
    if (dh <= -180.0)
        dh += 360.0;
    float key = clamp((u.aperture / 2.0 + hrf - abs(dh)) / hrf, 0.0, 1.0)
        * clamp((u.satWidth / 2.0 + srf - abs(sat - u.satCenter)) / srf, 0.0, 1.0)
        * clamp((u.valWidth / 2.0 + vrf - abs(val - u.valCenter)) / vrf, 0.0, 1.0);
    fragColor = vec4(c.rgb, (1.0 - key) * c.a);
}
