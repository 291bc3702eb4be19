// What the PQ and HLG stages share: the block, the tone curve onto the display and the SDR encoding.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    mat4 inputTransformMatrix;
    mat4 outputTransformMatrix;
    float displayMaxLuminance;
} u;
layout(binding = 1) uniform sampler2D texSampler;

vec3 toXyz(vec3 linearRgb)
{
    return clamp((u.inputTransformMatrix * vec4(linearRgb, 1.0)).xyz, 0.0, 1.0);
}

float hermite(float t, float h, float ya, float ma, float yb, float mb)
{
    return (ya * (1.0 + 2.0 * t) + h * ma * t) * (1.0 - t) * (1.0 - t) + (yb * (3.0 - 2.0 * t) + h * mb * (t - 1.0)) * t * t;
}

// XYZ in cd/m2 onto a display of peak M: scaled as it is from 1000 up, else lifted below 10 cd/m2,
// straight to 0.75 M and two Hermite segments to M at 1000 cd/m2.
vec3 toneMap(vec3 xyz)
{
    float m = u.displayMaxLuminance;
    if (m >= 1000.0)
        return xyz * (m / 1000.0);
    float n = clamp(xyz.y, 0.0, 1000.0);
    if (n < 10.0)
        return xyz * 1.7;
    float x1 = 0.75 * m;
    float y1 = x1;
    float x2 = x1 + (1000.0 - x1) / 2.0;
    float y2 = y1 + 0.75 * (m - y1);
    float h12 = x2 - x1;
    float h23 = 1000.0 - x2;
    float m1 = (y2 - y1) / h12;
    float m3 = (m - y2) / h23;
    float m2 = (m1 + m3) / 2.0;
    float mapped;
    if (n < x1)
        mapped = 17.0 + (n - 10.0) * (y1 - 17.0) / (x1 - 10.0);
    else if (n < x2)
        mapped = hermite((n - x1) / h12, h12, y1, m1, y2, m2);
    else
        mapped = hermite((n - x2) / h23, h23, y2, m2, m, m3);
    return xyz * (mapped / xyz.y);
}

vec3 srgbEncodeSigned(vec3 x)
{
    vec3 a = abs(x);
    vec3 encoded = mix(1.055 * pow(a, vec3(1.0 / 2.4)) - 0.055, 12.92 * a, lessThanEqual(a, vec3(0.0031308)));
    return sign(x) * encoded;
}

// The display colour of XYZ in cd/m2, with the input's alpha; a transparent pixel keeps no colour.
vec4 toSdr(vec3 xyz, float alpha)
{
    vec3 display = toneMap(xyz) / u.displayMaxLuminance;
    vec3 rgb = clamp((u.outputTransformMatrix * vec4(display, 1.0)).xyz, 0.0, 1.0);
    rgb = srgbEncodeSigned(rgb);
    return alpha > 0.0 ? vec4(rgb * (alpha + 0.0019), alpha) : vec4(0.0);
}
