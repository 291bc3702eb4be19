// The mask blend modes (numbers of VxMaskBlendModes_p.h): the new mask a0 combined with the masks
// so far a1; a number without a mode leaves a1.
float maskBlend(int mode, float a0, float a1)
{
    if (mode == 0)
        return a0 + a1 * (1.0 - a0);
    if (mode == 1)
        return a1 * (1.0 - a0);
    if (mode == 2)
        return a0 * a1;
    if (mode == 3)
        return max(a0, a1);
    if (mode == 4)
        return min(a0, a1);
    if (mode == 5)
        return abs(a0 - a1);
    return a1;
}
