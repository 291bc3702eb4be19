#version 450

// The standard quad, handing its fragment stage the pass's uniform block as inputs, the same at
// every corner so that interpolation gives them back unchanged: llvmpipe loads a fragment stage's
// uniforms lane by lane with bounds checks, an input at a few operations a quad. (Flat inputs
// would be cheaper still, but the oldest dialects the stages are baked for lack them.)
layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 texCoord;
layout(location = 0) out vec2 vTexCoord;
layout(location = 1) out vec4 vUniforms[4];

layout(std140, binding = 0) uniform ubuf
{
    vec4 values[4];
} u;

void main()
{
    vTexCoord = texCoord;
    vUniforms = u.values;
    gl_Position = vec4(pos, 0.0, 1.0);
}
