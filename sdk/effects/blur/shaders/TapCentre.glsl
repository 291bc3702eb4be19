// The vertex stage of the tap passes: the quad's coordinate is the centre tap; the fragment stage
// places the others from it by the block's step, so that no tap count runs out of varyings.
layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 texCoord;
layout(location = 0) out vec2 vTexCoord;

void main()
{
    vTexCoord = texCoord;
    gl_Position = vec4(pos, 0.0, 1.0);
}
