// One arc pass of the spiral blur: SAMPLES taps turned about the centre, averaged; TAP(at) reads the
// source at texture coordinate at. Offsets are turned in full-resolution pixels, so arcs stay round
// on frames that are not square.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec2 center;
    vec2 blurRadians;
    vec2 firstRadians;
    int sampleCount;
    float width;
    float height;
    float radius;
    int fullScreen;
} u;
layout(binding = 1) uniform sampler2D texSampler;

// By the angle whose (sine, cosine) is given.
vec2 turn(vec2 d, vec2 sinCos)
{
    return vec2(sinCos.y * d.x - sinCos.x * d.y, sinCos.x * d.x + sinCos.y * d.y);
}

void main()
{
    vec2 size = vec2(u.width, u.height);
    vec2 d = vTexCoord * size - u.center * size;
    if (u.fullScreen == 0 && length(d) > u.radius) {
        fragColor = texture(texSampler, vTexCoord);
        return;
    }
    d = turn(d, u.firstRadians);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < SAMPLES; ++i) {
        sum += TAP(u.center + d / size);
        d = turn(d, u.blurRadians);
    }
    fragColor = sum / float(SAMPLES);
}
