// The first pass's strip: the input's texture coordinate and the blocks handed on. Needs
// BasicNeatWeights.glsl before.
layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 texCoord;
layout(location = 0) out vec2 vTexCoord;

void main()
{
    vTexCoord = texCoord;
    basicNeatHandOnBlocks();
    gl_Position = vec4(pos, 0.0, 1.0);
}
