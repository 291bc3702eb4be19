// How an Op program combines its two masks: 0 unites them, 1 intersects them, any other value
// takes the first away from the second.
float combineGlyphMasks(float m1, float m2, int glyphOp)
{
    if (glyphOp == 0)
        return m1 + (1.0 - m1) * m2;
    if (glyphOp == 1)
        return m1 * m2;
    return (1.0 - m1) * m2;
}
