#version 450

#include "Storyboard3DLights.glsl"
#include "Storyboard3DCookTorrance.glsl"

layout(location = 0) in vec3 vWorldPos;
layout(location = 1) in vec3 vNormal;
layout(location = 2) in vec2 vTexCoord;
layout(location = 3) in vec3 vTangent;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 4) uniform FragmentUniformBlock
{
    vec3 albedoColor;
    vec3 ambientColor;
    vec3 emittedColor;
    mat3 texCoordMatrix;
    int hasNormalMap;
    float normalMapFlipV;
    float normalMapIntensity;
    int hasEmissiveMap;
    float emissiveMapFlipV;
    float emissiveMapIntensity;
    float roughness;
    int hasRoughnessMap;
    float roughnessMapFlipV;
    float metalness;
    int hasMetalnessMap;
    float metalnessMapFlipV;
    float ambientOcclusion;
    int hasAmbientOcclusionMap;
    float ambientOcclusionMapFlipV;
    int hasIblIrradianceMap;
    int hasIblSpecular;
    float iblIntensity;
    mat3 iblMatrix;
    float opacity;
    float rgbGain;
} ubufFrag;

layout(binding = 8) uniform sampler2D albedoTexSampler;
layout(binding = 9) uniform sampler2D normalTexSampler;
layout(binding = 10) uniform sampler2D emissiveTexSampler;
layout(binding = 11) uniform sampler2D roughnessTexSampler;
layout(binding = 12) uniform sampler2D metalnessTexSampler;
layout(binding = 13) uniform sampler2D ambientOcclusionTexSampler;
layout(binding = 14) uniform samplerCube iblIrradianceTexSampler;
layout(binding = 15) uniform samplerCube iblPrefilterMapSampler;
layout(binding = 16) uniform sampler2D iblBrdfLutSampler;

vec2 mapCoord(vec2 st, float flipV)
{
    return flipV > 0.5 ? vec2(st.x, 1.0 - st.y) : st;
}

void main()
{
    vec2 st = (ubufFrag.texCoordMatrix * vec3(vTexCoord, 1.0)).xy;
    vec4 texColor = texture(albedoTexSampler, st);
    vec3 albedo = texColor.rgb / max(texColor.a, 0.001) * ubufFrag.albedoColor * ubufFrag.rgbGain;
    albedo = albedo * (1.12 * albedo - 0.12);
    vec3 n = normalize(vNormal);
    if (ubufFrag.hasNormalMap == 1) {
        vec3 mapped = texture(normalTexSampler, mapCoord(st, ubufFrag.normalMapFlipV)).xyz * 2.0 - 1.0;
        mapped = mix(vec3(0.0, 0.0, 1.0), mapped, ubufFrag.normalMapIntensity);
        vec3 t = normalize(vTangent);
        n = normalize(mat3(t, cross(n, t), n) * mapped);
    }
    float roughness = ubufFrag.hasRoughnessMap == 1
        ? texture(roughnessTexSampler, mapCoord(st, ubufFrag.roughnessMapFlipV)).r : ubufFrag.roughness;
    float metalness = ubufFrag.hasMetalnessMap == 1
        ? texture(metalnessTexSampler, mapCoord(st, ubufFrag.metalnessMapFlipV)).r : ubufFrag.metalness;
    float occlusion = ubufFrag.hasAmbientOcclusionMap == 1
        ? texture(ambientOcclusionTexSampler, mapCoord(st, ubufFrag.ambientOcclusionMapFlipV)).r
        : ubufFrag.ambientOcclusion;
    vec3 v = normalize(ubufLight.eyePos - vWorldPos);
    vec3 colour = directLight(vWorldPos, n, v, albedo, roughness, metalness);
    if (ubufFrag.hasIblIrradianceMap == 1 || ubufFrag.hasIblSpecular == 1) {
        float nv = max(dot(n, v), 0.0);
        vec3 f0 = mix(vec3(0.04), albedo, metalness);
        vec3 f = f0 + (max(vec3(1.0 - roughness), f0) - f0) * exp2((-5.55473 * nv - 6.98316) * nv);
        vec3 kd = (1.0 - f) * (1.0 - metalness);
        vec3 ambient = vec3(0.0);
        if (ubufFrag.hasIblIrradianceMap == 1)
            ambient += kd * texture(iblIrradianceTexSampler, ubufFrag.iblMatrix * n).rgb * albedo;
        if (ubufFrag.hasIblSpecular == 1) {
            vec2 ab = texture(iblBrdfLutSampler, vec2(nv, 1.0 - roughness)).rg;
            vec3 prefiltered = textureLod(iblPrefilterMapSampler, ubufFrag.iblMatrix * reflect(-v, n), roughness * 4.0).rgb;
            ambient += prefiltered * (f * ab.x + ab.y);
        }
        colour += ambient * ubufFrag.iblIntensity * occlusion;
    } else {
        colour += ubufFrag.ambientColor * albedo * occlusion;
    }
    colour = pow(max(colour, vec3(0.0)), vec3(0.45454547));
    colour += ubufFrag.hasEmissiveMap == 1
        ? texture(emissiveTexSampler, mapCoord(st, ubufFrag.emissiveMapFlipV)).rgb * ubufFrag.emissiveMapIntensity
        : ubufFrag.emittedColor;
    fragColor = vec4(colour, 1.0) * texColor.a * ubufFrag.opacity;
}
