// The blocks of basic neat's passes, read once per vertex and handed to the fragment stage as inputs
// equal at every corner, so that interpolation gives them back (BasicNeatBlur.glsl; the oldest
// dialects the stages are baked for have no flat inputs). Needs kTaps defined before.
layout(std140, binding = 0) uniform wubuf
{
    float weights[kTaps];
} w;

layout(std140, binding = 1) uniform cubuf
{
    vec2 sampleStep;
    float distNormFactor;
    float intensity;
} u;

layout(location = 1) out float vWeights[kTaps];
layout(location = 8) out vec4 vPass;

void basicNeatHandOnBlocks()
{
    for (int i = 0; i < kTaps; ++i)
        vWeights[i] = w.weights[i];
    vPass = vec4(u.sampleStep, u.distNormFactor, u.intensity);
}
