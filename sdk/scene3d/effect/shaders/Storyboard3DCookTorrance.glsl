// Cook-Torrance direct lighting of up to three lights with their shadows; needs the light block.
const float kPi = 3.14159265;

vec3 fresnelSchlick(vec3 f0, float cosine)
{
    return f0 + (1.0 - f0) * exp2((-5.55473 * cosine - 6.98316) * cosine);
}

float geometrySchlick(float x, float k)
{
    return x / max(x * (1.0 - k) + k, 1e-7);
}

vec3 directLight(vec3 worldPos, vec3 n, vec3 v, vec3 albedo, float roughness, float metalness)
{
    vec3 f0 = mix(vec3(0.04), albedo, metalness);
    float a = roughness * roughness;
    float k = (roughness + 1.0) * (roughness + 1.0) / 8.0;
    float nv = max(dot(n, v), 0.0);
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 3; ++i) {
        if (i >= ubufLight.lightCount)
            break;
        float attenuation;
        vec3 l = -lightRay(i, worldPos, attenuation);
        vec3 h = normalize(v + l);
        float nl = max(dot(n, l), 0.0);
        float nh = max(dot(n, h), 0.0);
        float hv = max(dot(h, v), 0.0);
        float q = nh * nh * (a * a - 1.0) + 1.0;
        float d = a * a / max(kPi * q * q, 1e-7);
        float g = geometrySchlick(nv, k) * geometrySchlick(nl, k);
        vec3 f = fresnelSchlick(f0, hv);
        vec3 kd = (1.0 - f) * (1.0 - metalness);
        vec3 lo = (kd * albedo / kPi * max(nl, 1e-7) + f * d * g / (4.0 * nv + 1e-7)) * ubufLight.lightSourceColor[i]
            * attenuation;
        sum += lo * (1.0 - shadowOf(i, worldPos));
    }
    return sum;
}
