#version 450

#include "Storyboard3DLights.glsl"
#include "Storyboard3DCookTorrance.glsl"

layout(location = 0) in vec3 vWorldPos;
layout(location = 1) in vec3 vNormal;
layout(location = 2) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 3) uniform FragmentUniformBlock
{
    vec3 albedoColor;
    vec3 ambientColor;
    vec3 emittedColor;
    float roughness;
    float metalness;
    float ambientOcclusion;
    float opacity;
    float rgbGain;
} ubufFrag;

layout(binding = 8) uniform sampler2D albedoTexSampler;

void main()
{
    vec4 texColor = texture(albedoTexSampler, vTexCoord);
    vec3 albedo = texColor.rgb / max(texColor.a, 0.001) * ubufFrag.albedoColor * ubufFrag.rgbGain;
    albedo = albedo * (1.12 * albedo - 0.12);
    vec3 n = normalize(vNormal);
    vec3 v = normalize(ubufLight.eyePos - vWorldPos);
    vec3 colour = directLight(vWorldPos, n, v, albedo, ubufFrag.roughness, ubufFrag.metalness)
        + ubufFrag.ambientColor * albedo * ubufFrag.ambientOcclusion;
    colour = pow(max(colour, vec3(0.0)), vec3(0.45454547)) + ubufFrag.emittedColor;
    fragColor = vec4(colour, 1.0) * texColor.a * ubufFrag.opacity;
}
