#pragma once

#include "SVxImagePlanes.h"

// Operations that move whole rows of an image laid out as in SVxImagePlanes.h. Each plane is
// walked with its own line size as the stride. Null records, null plane pointers and formats
// without planes do nothing.

// Copies every plane of the format row by row (VxcCopyImage).
void VxCopyImage(const SVxImagePlanes* source, SVxImagePlanes* target, int format, int width, int height);

// Reverses the order of the rows of every plane in place, without heap memory and with a fixed
// amount of stack for any width. A plane whose line
// size is shorter than its row (overlapping rows) is left alone.
void VxFlipImageVertically(SVxImagePlanes* planes, int format, int width, int height);

// Line-doubling deinterlace: every row of the kept field (the even rows when topField, else the odd
// rows) fills two target rows. With an odd row count the last target row takes the last even row
// for the top field and is left alone for the bottom field. NV12, NV21 and P010LE are refused with
// an error. Source and target may be the same image.
void VxDeinterlaceImage(
    const SVxImagePlanes* source, SVxImagePlanes* target, int format, bool topField, int width, int height);
