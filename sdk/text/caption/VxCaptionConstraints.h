#pragma once

#include "CVxStoryboardExpression.h"
#include "CVxString.h"
#include "SVxRect.h"

#include <memory>
#include <vector>

// Caption constraints: decorations of a caption style that follow the size of its text. Their
// "captionConstraint" attributes hold expressions over the caption's rectangle (cl, cr, cb, ct, chc,
// cvc, cw, ch) and the rectangle of the compound caption it belongs to (ccl ... cch; the caption's
// own when it stands alone); each is evaluated into the attributes it governs: a "track"'s four
// expressions give its left, right, bottom and top, written as its centre and size, and a "param"
// or "key" of a "transform" effect with "hasConstraint" (once one was seen) gets its "value".
// Rectangles are scene units, y up. Pure; any thread.

using VxConstraintExpressions = std::vector<std::unique_ptr<CVxStoryboardExpression>>;

// The description with every constraint evaluated into its attributes; the description itself when
// it is not well formed. An element whose constraint does not split into the right number of parts,
// or has a part that does not compile, keeps its attributes. Both rectangles count as at least one
// unit wide and high.
CVxString applyCaptionConstraints(const CVxString& description, const SVxRectF& own, const SVxRectF& container);

// The ":"-separated parts of text compiled (as Latin-1) into expressions; true only for exactly
// count parts that all compile (an empty part does not).
bool parseConstraintExpressions(const CVxString& text, int count, VxConstraintExpressions& expressions);

// The expression's value with the sixteen rectangle variables bound; 0 without an expression.
float evaluateConstraint(CVxStoryboardExpression* expression, const SVxRectF& own, const SVxRectF& container);
