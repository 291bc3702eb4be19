// The input's channels read at their shifted places, each scaled by its strength, and laid over
// each other: red over blue-green.
vec4 chromaticShifted(sampler2D source, vec2 texCoord, vec2 rShift, vec2 gShift, vec2 bShift, vec3 intensity)
{
    vec4 r = texture(source, texCoord - rShift * intensity.r);
    vec4 g = texture(source, texCoord - gShift * intensity.g);
    vec4 b = texture(source, texCoord - bShift * intensity.b);
    vec4 red = vec4(r.r, 0.0, 0.0, r.a);
    vec4 green = vec4(0.0, g.g, 0.0, g.a);
    vec4 blue = vec4(0.0, 0.0, b.b, b.a);
    vec4 blueGreen = blue + (1.0 - blue) * green;
    return red + (1.0 - red) * blueGreen;
}
