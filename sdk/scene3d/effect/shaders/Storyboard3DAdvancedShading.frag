#version 450

#include "Storyboard3DLights.glsl"

// Standard shading of model meshes with their detail maps: a normal map in tangent space, a
// specular map scaling every light's highlight, and a reflection map read by direction.
layout(location = 0) in vec3 vWorldPos;
layout(location = 1) in vec3 vNormal;
layout(location = 2) in vec2 vTexCoord;
layout(location = 3) in vec3 vTangent;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 4) uniform FragmentUniformBlock
{
    mat3 texCoordMatrix;
    float opacity;
    float rgbGain;
    vec3 emittedColor;
    vec3 diffuseColor;
    vec3 specularColor;
    vec3 ambientColor;
    float glossiness;
    int hasReflection;
    mat3 reflectionTexCoordMat;
    float reflectivity;
    int panoramicReflectionMap;
    int hasSpecularMap;
    mat3 specularMapTexCoordMat;
    int hasNormalMap;
    mat3 normalMapTexCoordMat;
    float normalMapIntensity;
} ubufFrag;

layout(binding = 8) uniform sampler2D diffuseTexture;
layout(binding = 9) uniform sampler2D reflectionTexture;
layout(binding = 10) uniform sampler2D normalTexture;
layout(binding = 11) uniform sampler2D specularTexture;

#include "Storyboard3DReflection.glsl"

vec3 surfaceNormal()
{
    vec3 n = normalize(vNormal);
    if (ubufFrag.hasNormalMap != 1)
        return n;
    vec3 t = normalize(vTangent);
    mat3 tbn = mat3(t, cross(n, t), n);
    vec2 at = (ubufFrag.normalMapTexCoordMat * vec3(vTexCoord, 1.0)).xy;
    vec3 mapped = texture(normalTexture, at).rgb * 2.0 - 1.0;
    return normalize(tbn * mix(vec3(0.0, 0.0, 1.0), mapped, ubufFrag.normalMapIntensity));
}

void main()
{
    vec4 t = texture(diffuseTexture, (ubufFrag.texCoordMatrix * vec3(vTexCoord, 1.0)).xy);
    t.a = max(t.a, 0.001);
    // The texture is premultiplied.
    vec3 base = t.rgb / t.a * ubufFrag.rgbGain;
    vec3 n = surfaceNormal();
    float specularScale = 1.0;
    if (ubufFrag.hasSpecularMap == 1)
        specularScale = texture(specularTexture, (ubufFrag.specularMapTexCoordMat * vec3(vTexCoord, 1.0)).xy).r;
    vec3 toEye = normalize(ubufLight.eyePos - vWorldPos);
    vec3 lightSum = ubufFrag.emittedColor;
    vec3 specularSum = vec3(0.0);
    for (int i = 0; i < 3; ++i) {
        if (i >= ubufLight.lightCount)
            break;
        float s = shadowOf(i, vWorldPos);
        float a;
        vec3 l = lightRay(i, vWorldPos, a);
        vec3 colour = ubufLight.lightSourceColor[i];
        lightSum += ubufFrag.diffuseColor * colour * max(dot(n, -l), 0.0) * a * (1.0 - s)
            + ubufFrag.ambientColor * colour;
        vec3 h = normalize(-l + toEye);
        specularSum += ubufFrag.specularColor * colour * pow(max(dot(h, n), 0.0), ubufFrag.glossiness * 4.0) * a
            * specularScale * (1.0 - s);
    }
    vec3 colour = base * lightSum + specularSum;
    if (ubufFrag.hasReflection == 1)
        colour += reflection(n);
    fragColor = vec4(colour * t.a, t.a) * ubufFrag.opacity;
}
