// How far v lies from the point c in the metric of the point's ellipse (radius, ratio, rotation):
// turned back by the rotation about c, y stretched by the ratio. The warp stages include it before
// their own part.
float WarpEllipseDistance(vec2 v, vec2 c, vec3 e)
{
    float a = -e.z;
    vec2 d = v - c;
    vec2 q = vec2(d.x * cos(a) - d.y * sin(a), d.x * sin(a) + d.y * cos(a)) + c;
    return distance(vec2(q.x, q.y * e.y), vec2(c.x, c.y * e.y));
}
