// What every item program shares: the block head, and the edge strips that fade the quad out over
// edgeWidth output pixels beyond its outline, so that a pixel centre half a pixel out gets nothing
// of an edge on the pixel grid.

layout(std140, binding = 0) uniform UniformBlock
{
    mat4 mvp;
    vec2 texelStep; // one output pixel in clip space
    float edgeWidth;
    float opacity;
    float gain;
#ifdef STORYBOARD_PATTERN
    float threshold;
    float bandMiddle;
    float bandEnd;
    vec4 borderColor;
    float hardBorder;
    float softBorder;
#endif
} ubuf;

#ifdef STORYBOARD_VERTEX
// The clip position of a quad vertex, pushed outwards along its edge offset by the edge width in
// output pixels.
vec4 itemPosition(vec2 position, vec2 edgeOffset, out float coverage)
{
    vec4 clip = ubuf.mvp * vec4(position, 0.0, 1.0);
    coverage = 1.0;
    if (edgeOffset != vec2(0.0)) {
        vec4 ahead = ubuf.mvp * vec4(position + edgeOffset, 0.0, 1.0);
        vec2 pixels = (ahead.xy / ahead.w - clip.xy / clip.w) / ubuf.texelStep;
        float len = length(pixels);
        if (len > 0.0)
            clip.xy += pixels / len * ubuf.edgeWidth * ubuf.texelStep * clip.w;
        coverage = 0.0;
    }
    return clip;
}
#else
vec4 itemColor(vec4 content, float coverage)
{
    float c = ubuf.edgeWidth > 0.0 ? clamp(coverage, 0.0, 1.0) : 1.0;
    vec4 o = content * (ubuf.opacity * c);
    return vec4(o.rgb * ubuf.gain, o.a);
}

#ifdef STORYBOARD_PATTERN
// The item through the wipe pattern: shown where the pattern is below the band's middle, under a
// border of the border colour across the band.
vec4 patterned(vec4 content, float pattern)
{
    float shown = pattern < ubuf.bandMiddle ? 1.0 : 0.0;
    float border = 1.0 - smoothstep(ubuf.hardBorder, ubuf.softBorder, abs(pattern - ubuf.bandMiddle));
    vec4 borderColor = vec4(ubuf.borderColor.rgb * ubuf.borderColor.a, ubuf.borderColor.a);
    return mix(content * shown, borderColor, border * ubuf.borderColor.a);
}
#endif
#endif
