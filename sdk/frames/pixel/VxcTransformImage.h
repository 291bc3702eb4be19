#pragma once

#include "SVxImagePlanes.h"

// Quarter turns, left-right mirroring and upside-down flips of host images, done in one copy.
// width and height are the source's; a target turned by 90 or 270 degrees is height wide and
// width high. Source and target must not overlap. Each returns false, with a report, for a format
// it does not handle and for images the kernels must not touch (negative size, missing plane,
// lines shorter than a row, overlap); the target may then be partly written.

// The source flipped upside down (flip), then mirrored (mirror), then turned clockwise by degrees
// (90, 180 or 270; any other value is 0). With no turn and no mirror it is a plain copy of any
// format.
bool VxcTransformImage(const SVxImagePlanes* source, int format, int width, int height, SVxImagePlanes* target,
    bool mirror, bool flip, int degrees);

// Every row reversed: YUV420P, YUV422P, NV12, NV21, YUVA420P, GRAY8, ARGB, RGBA and BGRA.
bool VxcMirrorImage(const SVxImagePlanes* source, int format, int width, int height, SVxImagePlanes* target);

// 0 degrees copies; 180 mirrors into a bottom-up view of the target; 90 turns clockwise, target
// (x, y) = source (y, height - 1 - x); any other value turns counter-clockwise (270), target
// (x, y) = source (width - 1 - y, x). Quarter turns handle YUV420P, NV12, NV21, YUVA420P, GRAY8,
// ARGB, RGBA and BGRA.
bool VxcRotateImage(
    const SVxImagePlanes* source, int format, int width, int height, SVxImagePlanes* target, int degrees);
