#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec3 offsetYUV;
} u;
layout(binding = 1) uniform sampler2D texSampler;

vec3 rgbToHsv(vec3 c)
{
    float high = max(c.r, max(c.g, c.b));
    float low = min(c.r, min(c.g, c.b));
    float delta = high - low;
    float h = 0.0;
    if (delta != 0.0) {
        if (high == c.r)
            h = 60.0 * mod((c.g - c.b) / delta, 6.0);
        else if (high == c.g)
            h = 60.0 * ((c.b - c.r) / delta + 2.0);
        else
            h = 60.0 * ((c.r - c.g) / delta + 4.0);
    }
    return vec3(h, high <= 0.0 ? 0.0 : delta / high, high);
}

vec3 hsvToRgb(vec3 hsv)
{
    float chroma = hsv.z * hsv.y;
    float x = chroma * (1.0 - abs(mod(hsv.x / 60.0, 2.0) - 1.0));
    vec3 rgb;
    if (hsv.x < 60.0)
        rgb = vec3(chroma, x, 0.0);
    else if (hsv.x < 120.0)
        rgb = vec3(x, chroma, 0.0);
    else if (hsv.x < 180.0)
        rgb = vec3(0.0, chroma, x);
    else if (hsv.x < 240.0)
        rgb = vec3(0.0, x, chroma);
    else if (hsv.x < 300.0)
        rgb = vec3(x, 0.0, chroma);
    else
        rgb = vec3(chroma, 0.0, x);
    return rgb + (hsv.z - chroma);
}

void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    vec3 hsv = rgbToHsv(c.rgb / max(c.a, 0.001));
    float h = radians(hsv.x);
    vec2 q = hsv.y * vec2(cos(h), sin(h)) + u.offsetYUV.yz;
    float hue = mod(degrees(atan(q.y, q.x)), 360.0);
    vec3 rgb = hsvToRgb(vec3(hue, length(q), hsv.z * u.offsetYUV.x));
    fragColor = vec4(rgb * c.a, c.a);
}
