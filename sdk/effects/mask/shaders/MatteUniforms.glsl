// The one uniform block of the matte's stages. The first member tells the row order: in the grid
// stages whether the texture's rows run from the top, in the full-frame ones whether the second
// texture is stored the same way up as the first.
layout(std140, binding = 0) uniform UniformBuffer
{
    int topleft;
    float intensity;
    float fillRadius;
    float texUFillRadius;
    float texVFillRadius;
    float spatialSigma;
    int downsampledRows;
    int downsampledCols;
    int grayscaleBins;
} ubuf;
