#version 450

// One vertex of a painted line, moved out from the centre line to the stroke's edge. Lengths are in
// pixels, y downwards.
layout(location = 0) in vec4 aColor;
// Thickness, antialias, line type, marker type (0 arrow).
layout(location = 1) in vec4 aLineParam;
layout(location = 2) in vec2 aPos;
// The previous point, then the next one.
layout(location = 3) in vec4 aAdjPos;
layout(location = 4) in float aYDir;
layout(location = 5) in float aCumLength;
layout(location = 6) in float aTotalLength;
// 0 on the stroke, 1 at an arrow head's base, 2 at its tip.
layout(location = 7) in float aArrow;

layout(location = 0) out vec4 vColor;
layout(location = 1) out vec4 vLineParam;
layout(location = 2) out float vLength;
layout(location = 3) out vec2 vLocal;

layout(std140, binding = 0) uniform ubuf
{
    int imageWidth;
    int imageHeight;
} u;

vec2 unitOf(vec2 v)
{
    float l = length(v);
    return l > 0.0 ? v / l : vec2(0.0);
}

vec2 normalOf(vec2 t)
{
    return vec2(-t.y, t.x);
}

void main()
{
    float thickness = aLineParam.x;
    float antialias = aLineParam.y;
    bool arrow = aLineParam.w == 0.0;
    float markerWidth = arrow ? 3.0 * thickness : 0.0;
    float markerOffset = arrow ? 3.5 * thickness : 0.0;
    float visible = aTotalLength - 2.0 * markerOffset;
    float along = aTotalLength > 0.0 ? aCumLength * visible / aTotalLength : 0.0;
    float halfWidth = thickness * 0.5 + antialias;
    float side = aYDir;
    vec2 previous = aAdjPos.xy;
    vec2 next = aAdjPos.zw;

    vec2 p;
    vec2 local;
    if (aArrow != 0.0) {
        // A start head's previous point is the point itself.
        bool atStart = previous == aPos;
        vec2 t = atStart ? unitOf(next - aPos) : unitOf(aPos - previous);
        vec2 n = normalOf(t);
        vec2 across = n * side * markerWidth * 0.5;
        float inset = 0.53 * antialias + markerOffset;
        if (aArrow == 1.0) {
            local = vec2(atStart ? 0.0 : visible, side * markerWidth * 0.5);
            p = aPos + (atStart ? t : -t) * inset + across;
        } else {
            local = vec2(atStart ? -markerOffset : visible + markerOffset, side * markerWidth * 0.5);
            p = aPos + across;
        }
    } else if (previous == aPos) {
        vec2 t = unitOf(next - aPos);
        local = vec2(0.0, side * halfWidth);
        p = aPos + t * markerOffset + normalOf(t) * side * halfWidth;
    } else if (next == aPos) {
        vec2 t = unitOf(aPos - previous);
        local = vec2(visible, side * halfWidth);
        p = aPos - t * markerOffset + normalOf(t) * side * halfWidth;
    } else {
        vec2 tIn = unitOf(aPos - previous);
        vec2 tOut = unitOf(next - aPos);
        vec2 nOut = normalOf(tOut);
        vec2 t = unitOf(tIn + tOut);
        vec2 n = unitOf(normalOf(tIn) + nOut);
        // A miter no longer than four half widths, however sharp the turn.
        float miter = halfWidth / max(dot(n, nOut), 0.25);
        local = vec2(along, side * halfWidth);
        float shift = visible > 0.0 ? 1.0 - 2.0 * along / visible : 0.0;
        p = aPos + t * shift * markerOffset + n * side * miter;
    }

    float w = float(u.imageWidth - 1);
    float h = float(u.imageHeight - 1);
    gl_Position = vec4(p.x / w * 2.0 - 1.0, (h - p.y) / h * 2.0 - 1.0, 0.0, 1.0);
    vColor = aColor;
    vLineParam = aLineParam;
    vLength = visible;
    vLocal = local;
}
