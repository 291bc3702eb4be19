#version 450

#include "Storyboard3DLights.glsl"

layout(location = 0) in vec3 vWorldPos;
layout(location = 1) in vec3 vNormal;
layout(location = 2) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 3) uniform FragmentUniformBlock
{
    vec3 emittedColor;
    vec3 diffuseColor;
    vec3 specularColor;
    vec3 ambientColor;
    float glossiness;
    float opacity;
    float rgbGain;
    int hasReflection;
    mat3 reflectionTexCoordMat;
    float reflectivity;
    int panoramicReflectionMap;
} ubufFrag;

layout(binding = 8) uniform sampler2D diffuseTexture;
layout(binding = 9) uniform sampler2D reflectionTexture;

#include "Storyboard3DReflection.glsl"

void main()
{
    vec4 t = texture(diffuseTexture, vTexCoord);
    t.a = max(t.a, 0.001);
    // The texture is premultiplied.
    vec3 base = t.rgb / t.a * ubufFrag.rgbGain;
    vec3 n = normalize(vNormal);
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
        vec3 diffuse = ubufFrag.diffuseColor * colour * max(dot(n, -l), 0.0) * a * (1.0 - s)
            + ubufFrag.ambientColor * colour;
        vec3 h = normalize(-l + toEye);
        // A light's shadow hides its own highlight, never those that the other lights put here.
        specularSum += ubufFrag.specularColor * colour * pow(max(dot(h, n), 0.0), ubufFrag.glossiness * 4.0) * a
            * (1.0 - s);
        lightSum += diffuse;
    }
    vec3 colour = base * lightSum + specularSum;
    if (ubufFrag.hasReflection == 1)
        colour += reflection(n);
    fragColor = vec4(colour * t.a, t.a) * ubufFrag.opacity;
}
