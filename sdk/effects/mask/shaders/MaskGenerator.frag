#version 450

layout(location = 0) in float vIntensity;
layout(location = 0) out vec4 fragColor;

// The mesh ramps the intensity linearly across the feather; the S-curve softens both ends.
void main()
{
    fragColor = vec4(1.0) * smoothstep(0.0, 1.0, vIntensity);
}
