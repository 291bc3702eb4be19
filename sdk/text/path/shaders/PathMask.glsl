// The mask lookups of the masked path programs' fragment stages, after PathMaskUniforms.glsl.

layout(binding = 1) uniform sampler2D maskSampler;

// For triangles inside the mask's own texels.
float maskCoverage(vec2 maskCoord)
{
    return texture(maskSampler, maskCoord).r;
}

// For modes that replace the target: anywhere in the viewport, and nothing drawn where nothing is
// covered unless the draw replaces the whole viewport.
float replacingCoverage(vec2 maskCoord)
{
    bool outside = any(lessThan(maskCoord, u.maskBounds.xy)) || any(greaterThan(maskCoord, u.maskBounds.zw));
    float coverage = outside ? 0.0 : texture(maskSampler, maskCoord).r;
    if (coverage == 0.0 && u.discardUncovered != 0.0)
        discard;
    return coverage;
}
