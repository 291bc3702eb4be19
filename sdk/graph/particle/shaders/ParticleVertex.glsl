// The particle programs' vertex stage: each particle's state at the frame's time follows from its
// birth record, so the vertices change only when particles are born or die. PARTICLE_TABLES adds
// the size and opacity over life, PARTICLE_ROTATION the turning of the quad.

layout(location = 0) in vec2 pos;
layout(location = 1) in vec4 data; // birth time, life, start size, end size
layout(location = 2) in vec4 dir; // velocity, acceleration
layout(location = 3) in vec4 color;
layout(location = 4) in vec2 location;
layout(location = 5) in vec2 texCoord;
#if PARTICLE_ROTATION
layout(location = 6) in vec3 rotation; // start angle, angular velocity, auto flag
#endif

layout(location = 0) out vec4 vColor;
layout(location = 1) out vec2 vTexCoord;
#if PARTICLE_TABLES
layout(location = 2) out float vColorTableProgress;
#endif
// The frame's gain, handed on so that the fragment stage reads no uniform block: the table
// programs keep their blocks as real ones, which the plain-uniform fragment stages of some
// dialects cannot share.
layout(location = 3) out float vGain;

layout(std140, binding = 0) uniform CUniformBlock
{
    mat4 mvpMatrix;
    float timestamp;
    float opacity;
    float rgbGain;
} cubuf;

layout(std140, binding = 1) uniform UniformBlock
{
    int entryEffect;
#if PARTICLE_TABLES
    float sizeTable[64];
    float opacityTable[64];
#endif
} ubuf;

void main()
{
    float age = cubuf.timestamp - data.x;
    float t = age / data.y;
    vTexCoord = texCoord;
    vColor = vec4(0.0);
    vGain = cubuf.rgbGain;
#if PARTICLE_TABLES
    vColorTableProgress = t;
#endif
    // Unborn, dead and vanished particles collapse to a point and draw nothing.
    gl_Position = cubuf.mvpMatrix * vec4(pos, 0.0, 1.0);
    if (t < 0.0 || t > 1.0)
        return;
    float size = data.z + (data.w - data.z) * t;
    float fade = 1.0;
    float fadeIn = min(10.0 * t, 1.0);
    float fadeOut = 1.0 - clamp((t - 0.75) * 4.0, 0.0, 1.0);
#if PARTICLE_TABLES
    int entry = int(floor(63.0 * t));
    size *= ubuf.sizeTable[entry];
    fade *= ubuf.opacityTable[entry];
#endif
    if (ubuf.entryEffect == 1)
        fade *= fadeIn * fadeOut;
    else if (ubuf.entryEffect == 2)
        size *= fadeIn * fadeOut;
    if (size <= 0.0)
        return;
    size = max(size, 3.0);
    vec2 offset = (location - vec2(0.5)) * size;
#if PARTICLE_ROTATION
    float angle = rotation.x + rotation.y * age;
    if (rotation.z == 1.0) {
        vec2 v = dir.xy + dir.zw * age;
        if (length(v) > 0.0)
            angle += atan(v.y, v.x);
    }
    float c = cos(angle);
    float s = sin(angle);
    offset = vec2(c * offset.x - s * offset.y, s * offset.x + c * offset.y);
#endif
    vec2 position = pos + offset + dir.xy * age + dir.zw * 0.5 * age * age;
    gl_Position = cubuf.mvpMatrix * vec4(position, 0.0, 1.0);
    vColor = color * fade * cubuf.opacity;
}
