// The frame's lights and the shadow maps of the directional ones, as every lit pass binds them.
layout(std140, binding = 6) uniform ShadowUniformBlock
{
    vec2 shadowMappingTexelSize;
    int drawShadow[3];
    mat4 lightViewProjectionMatrix[3];
    vec2 poissonDisk[9];
    int isShadowMappingTopLeft[3];
} ubufShadow;

layout(std140, binding = 7) uniform LightUniformBlock
{
    int lightCount;
    ivec3 lightSourceType; // 0 directional, 1 point
    vec3 lightSourceColor[3];
    vec3 eyePos;
    vec3 lightSourcePos[3];
    vec3 lightSourceDir[3];
    vec3 lightSourceAttenuation[3]; // quadratic, linear, constant
} ubufLight;

layout(binding = 21) uniform sampler2D shadowMap0;
layout(binding = 22) uniform sampler2D shadowMap1;
layout(binding = 23) uniform sampler2D shadowMap2;

float shadowDepth(int slot, vec2 at)
{
    if (slot == 0)
        return texture(shadowMap0, at).r;
    if (slot == 1)
        return texture(shadowMap1, at).r;
    return texture(shadowMap2, at).r;
}

// The part of light i that the shadow map hides at the world position: 0 lit, 1 in shadow.
float shadowOf(int i, vec3 worldPos)
{
    if (ubufShadow.drawShadow[i] != 1 || ubufLight.lightSourceType[i] != 0)
        return 0.0;
    vec4 p = ubufShadow.lightViewProjectionMatrix[i] * vec4(worldPos, 1.0);
    vec3 c = p.xyz / p.w * 0.5 + 0.5;
    if (ubufShadow.isShadowMappingTopLeft[i] == 1)
        c.y = 1.0 - c.y;
    if (c.z > 1.0)
        return 0.0;
    float hidden = 0.0;
    for (int k = 0; k < 9; ++k) {
        vec2 at = c.xy + ubufShadow.poissonDisk[k] * ubufShadow.shadowMappingTexelSize;
        hidden += c.z > shadowDepth(i, at) ? 1.0 : 0.0;
    }
    return hidden / 9.0;
}

// Direction from light i towards the position, and its attenuation there.
vec3 lightRay(int i, vec3 worldPos, out float attenuation)
{
    attenuation = 1.0;
    if (ubufLight.lightSourceType[i] == 0)
        return ubufLight.lightSourceDir[i];
    vec3 towards = worldPos - ubufLight.lightSourcePos[i];
    float d = length(towards);
    attenuation = 1.0 / dot(vec3(d * d, d, 1.0), ubufLight.lightSourceAttenuation[i]);
    return normalize(towards);
}
