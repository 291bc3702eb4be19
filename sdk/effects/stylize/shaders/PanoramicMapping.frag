#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec2 vPanoramaCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    mat4 normalizationMat;
    vec2 minPanoramaMapCoord;
    vec2 maxPanoramaMapCoord;
    vec2 scale;
    float polarAngleRange;
    float orthoAngleRange;
    float panoramaRGBGain;
    float expandedMapRGBGain;
} u;
layout(binding = 1) uniform sampler2D panoramaSampler;
layout(binding = 2) uniform sampler2D expandedMapSampler;

const float kPi = 3.1415927;
const float kTwoPi = 6.2831855;

void main()
{
    vec4 p = texture(panoramaSampler, vTexCoord);
    p.rgb *= u.panoramaRGBGain;
    vec2 c = vPanoramaCoord;
    if (any(lessThan(c, u.minPanoramaMapCoord)) || any(greaterThan(c, u.maxPanoramaMapCoord))) {
        fragColor = p;
        return;
    }
    float phi = radians((1.0 - c.x) * 360.0);
    float theta = radians((1.0 - c.y) * 180.0);
    vec4 d = u.normalizationMat * vec4(sin(theta) * sin(phi), cos(theta), sin(theta) * cos(phi), 1.0);
    float polar = asin(clamp(d.y, -1.0, 1.0));
    float v = (polar * u.scale.y + u.polarAngleRange / 2.0) / u.polarAngleRange;
    vec2 across = (d.x == 0.0 && d.z == 0.0) ? vec2(0.0, 1.0) : d.xz;
    float azimuth = mod(atan(across.x, across.y) + kTwoPi, kTwoPi);
    azimuth = kPi + (azimuth - kPi) * u.scale.x;
    float x = 1.0 - (azimuth - (kPi - u.orthoAngleRange / 2.0)) / u.orthoAngleRange;
    x = 0.5 + (x - 0.5) * cos(polar);
    vec4 e = texture(expandedMapSampler, vec2(x, v));
    e.rgb *= u.expandedMapRGBGain;
    fragColor = vec4(p.rgb * (1.0 - e.a) + e.rgb, mix(p.a, 1.0, e.a));
}
