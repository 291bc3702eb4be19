#pragma once

#include "CVxGraphicsPath.h"
#include "CVxString.h"
#include "SVxPathPaint.h"

// The texts and outlines of "shape". Plain functions on any thread; nothing here fails: unreadable
// pieces are skipped, and a number that does not read, or reads as infinite, counts as 0.

// "M(x,y)", "L(x,y)", "Q(cx,cy,x,y)" and "C(c1x,c1y,c2x,c2y,x,y)" commands separated by ";", the
// letters in either case, appended to path.
void VxReadShapePath(const CVxString& text, CVxGraphicsPath& path);
// "(startX,startY);(endX,endY);(r,g,b,a|position|r,g,b,a|position...)" into the paint's gradient
// points and stops, piece by piece up to the first unreadable one; what is not read keeps its value.
void VxReadShapeGradient(const CVxString& text, SVxPathPaint& paint);

// The rectangle of that centre and size, its corners rounded by the radius held to half the shorter
// side, and the ellipse inside the same box, as Bezier outlines appended to path.
void VxBuildShapeRectangle(float centerX, float centerY, float width, float height, float radius, CVxGraphicsPath& path);
void VxBuildShapeEllipse(float centerX, float centerY, float width, float height, CVxGraphicsPath& path);
