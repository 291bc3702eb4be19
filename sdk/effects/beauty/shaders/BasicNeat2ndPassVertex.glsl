// The second pass's strip: a texture coordinate for the input and one for the work frame, each
// upright for its own texture, and the blocks handed on. Needs BasicNeatWeights.glsl before.
layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec2 blurTexCoord;
layout(location = 0) out vec2 vTexCoord;
layout(location = 9) out vec2 vBlurTexCoord;

void main()
{
    vTexCoord = texCoord;
    vBlurTexCoord = blurTexCoord;
    basicNeatHandOnBlocks();
    gl_Position = vec4(pos, 0.0, 1.0);
}
