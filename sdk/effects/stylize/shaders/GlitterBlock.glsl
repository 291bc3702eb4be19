layout(std140, binding = 0) uniform ubuf
{
    vec2 sampleStep;
    float lumaThresh;
    float minusThresh;
} u;
