// What every glyph quad does after its own colour: the karaoke highlight, the image-fill mask and
// the gain on the colour channels. Colours are premultiplied, so the karaoke shift is scaled by alpha.
vec4 finishGlyphColor(vec4 c, float opacity, float glyphU, vec4 karaokeInfo, vec3 karaokeColorDiff,
    vec4 maskInfo, float maskLevel, float rgbGain)
{
    if (karaokeInfo.x != 0.0 && glyphU <= karaokeInfo.z) {
        vec4 shifted = clamp(vec4(c.rgb + karaokeColorDiff * c.a, c.a), 0.0, 1.0);
        c = shifted * mix(opacity, 1.0, karaokeInfo.y);
    } else {
        c *= opacity;
    }
    if (maskInfo.x != 0.0 && c.a != 0.0)
        c *= 1.0 - smoothstep(maskInfo.y, maskInfo.z, maskLevel);
    return vec4(c.rgb * rgbGain, c.a);
}

// The image-fill mask's level at the coordinate: its red channel, or its alpha where the glyph image
// is its own mask; not sampled at all without a mask, which most quads have.
float maskLevelAt(sampler2D maskTex, vec2 coord, vec4 maskInfo, float useAlphaChannel)
{
    if (maskInfo.x == 0.0)
        return 0.0;
    vec4 m = texture(maskTex, coord);
    return mix(m.r, m.a, useAlphaChannel);
}
