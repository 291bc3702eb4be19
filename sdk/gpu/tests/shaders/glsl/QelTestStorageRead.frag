#version 430

layout(location = 0) out vec4 fragColor;

layout(std430, binding = 0) readonly buffer Values
{
    float values[];
} stored;

void main()
{
    fragColor = vec4(stored.values[0]);
}
