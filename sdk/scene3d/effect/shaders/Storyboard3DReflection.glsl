// The reflection map read by the direction that the eye's ray leaves the surface in, a panorama or
// a strip faded at its ends; included after the fragment block and the lights.
const float kPi = 3.14159265358979;

vec3 reflection(vec3 n)
{
    vec3 r = normalize(reflect(vWorldPos - ubufLight.eyePos, n));
    float u = 1.0 - mod(atan(r.x, r.z) / (2.0 * kPi) + 1.0, 1.0);
    float v = asin(clamp(r.y, -1.0, 1.0)) / kPi + 0.5;
    float fade = 1.0;
    if (ubufFrag.panoramicReflectionMap != 1) {
        u = u * 4.0 / 3.0 - 1.0 / 6.0;
        fade = min(smoothstep(0.0, 0.2, u), 1.0 - smoothstep(0.8, 1.0, u));
    }
    vec2 at = (ubufFrag.reflectionTexCoordMat * vec3(u, v, 1.0)).xy;
    return texture(reflectionTexture, at).rgb * fade * ubufFrag.reflectivity;
}
