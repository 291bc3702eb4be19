/*
 * Rewrites a caption description so that its tracks and constrained transform values follow the
 * text's rectangle. applyCaptionConstraints sends each start and end tag through one
 * CConstraintWriter, which remembers between tags whether it is inside a transform effect. The
 * captionConstraint attribute holds expressions separated by colons, which are compiled and then
 * evaluated against the caption's own rectangle and its container. Where they do not compile, the
 * tag's attributes are written unchanged.
 */
#include "VxCaptionConstraints.h"

#include "CVxLatin1String.h"
#include "CVxStringList.h"
#include "CVxXmlStreamWriter.h"
#include "VxDescriptionRewrite.h"
#include "VxDescriptionValues.h"

#include <algorithm>
#include <string>

namespace {

// Top lies above bottom in these coordinates, so an empty rectangle grows up and to the right: at
// left 10, bottom 20 it gets right 11 and top 21. Expressions that divide by a width or height
// then do not meet zero.
SVxRectF atLeastOneUnit(const SVxRectF& rect)
{
    return { rect.left, std::max(rect.top, rect.bottom + 1), std::max(rect.right, rect.left + 1), rect.bottom };
}

// Prefix "c" gives cl, cr, cb, ct, chc, cvc, cw and ch, and "cc" gives ccl and so on. No suffix
// may begin with c, or the two sets could collide.
void bindRect(CVxExpressionVariables& vars, const char* prefix, const SVxRectF& rect)
{
    const auto bind = [&](const char* name, float value) {
        vars[CVxByteArray((std::string(prefix) + name).c_str())] = CVxVariant(value);
    };
    bind("l", rect.left);
    bind("r", rect.right);
    bind("b", rect.bottom);
    bind("t", rect.top);
    bind("hc", (rect.left + rect.right) / 2);
    bind("vc", (rect.bottom + rect.top) / 2);
    bind("w", rect.right - rect.left);
    bind("h", rect.top - rect.bottom);
}

// Keeps six significant digits: 1234.5678 is written as 1234.57.
CVxString numberText(float value)
{
    return CVxString::number(double(value), 'g', 6);
}

// Writes the rewritten attributes of each start tag, keeping the two flags of transform effects.
class CConstraintWriter {
public:
    CConstraintWriter(const SVxRectF& own, const SVxRectF& container)
        : m_own(own)
        , m_container(container)
    {
    }

    // Each path writes the tag's attributes exactly once. Tracks are rewritten wherever they
    // occur, but param and key only inside a transform effect once a constraint has been
    // announced.
    void startTag(const CVxStringRef& name, const CVxXmlStreamAttributes& attributes, CVxXmlStreamWriter& writer)
    {
        if (name == CVxLatin1String("track")) {
            writeTrack(attributes, writer);
            return;
        }
        if ((name == CVxLatin1String("param") || name == CVxLatin1String("key")) && m_inTransform && m_constrained) {
            writeValue(attributes, writer);
            return;
        }
        writer.writeAttributes(attributes);
        if (name == CVxLatin1String("effect")
            && attributes.value(CVxLatin1String("name")) == CVxLatin1String("transform")) {
            // Set after the effect's own attributes are written, so it applies to the params and
            // keys that follow.
            m_inTransform = true;
            // Once set it stays: later transform effects of the caption follow the text as well.
            if (ParseBooleanString(attributes.value(CVxLatin1String("hasConstraint"))))
                m_constrained = true;
        }
    }
    void endTag(const CVxStringRef& name)
    {
        // This is a flag and not a depth count, so it relies on effects not being nested inside a
        // transform effect.
        if (name == CVxLatin1String("effect"))
            m_inTransform = false;
    }

private:
    bool compile(const CVxXmlStreamAttributes& attributes, int count, VxConstraintExpressions& expressions) const
    {
        return parseConstraintExpressions(
            attributes.value(CVxLatin1String("captionConstraint")).toString(), count, expressions);
    }
    // The index must be below the count that compile was given.
    float evaluate(const VxConstraintExpressions& expressions, int index) const
    {
        return evaluateConstraint(expressions[std::size_t(index)].get(), m_own, m_container);
    }
    // The four expressions stand in the order left, right, bottom, top. "cl:cr:cb:ct" places the
    // track on the text itself: with left 10 and right 30, centerX becomes 20 and width 20.
    void writeTrack(const CVxXmlStreamAttributes& attributes, CVxXmlStreamWriter& writer) const
    {
        VxConstraintExpressions expressions;
        if (!compile(attributes, 4, expressions)) {
            writer.writeAttributes(attributes);
            return;
        }
        const float left = evaluate(expressions, 0);
        const float right = evaluate(expressions, 1);
        const float bottom = evaluate(expressions, 2);
        const float top = evaluate(expressions, 3);
        // The old values are left out before the new ones are written, as XML does not allow an
        // attribute twice in one tag. captionConstraint is not excluded, so the result can be
        // constrained again.
        copyAttributesExcept(attributes,
            { CVxLatin1String("centerX"), CVxLatin1String("centerY"), CVxLatin1String("width"),
                CVxLatin1String("height") },
            writer);
        writer.writeAttribute(CVxString::fromLatin1("centerX"), numberText((left + right) / 2));
        writer.writeAttribute(CVxString::fromLatin1("centerY"), numberText((bottom + top) / 2));
        writer.writeAttribute(CVxString::fromLatin1("width"), numberText(right - left));
        writer.writeAttribute(CVxString::fromLatin1("height"), numberText(top - bottom));
    }
    void writeValue(const CVxXmlStreamAttributes& attributes, CVxXmlStreamWriter& writer) const
    {
        VxConstraintExpressions expressions;
        if (!compile(attributes, 1, expressions)) {
            writer.writeAttributes(attributes);
            return;
        }
        copyAttributesExcept(attributes, { CVxLatin1String("value") }, writer);
        writer.writeAttribute(CVxString::fromLatin1("value"), numberText(evaluate(expressions, 0)));
    }

    SVxRectF m_own;
    SVxRectF m_container;
    bool m_inTransform = false;
    bool m_constrained = false;
};

} // namespace

bool parseConstraintExpressions(const CVxString& text, int count, VxConstraintExpressions& expressions)
{
    expressions.clear();
    const CVxStringList parts = text.split(CVxChar(':'));
    // An expression cannot itself contain a colon, since it would be split and change the count.
    if (int(parts.size()) != count)
        return false;
    for (const CVxString& part : parts) {
        std::unique_ptr<CVxStoryboardExpression> expression = CVxStoryboardExpression::Create(part.toLatin1(), 0);
        // Expressions compiled before the bad one remain in the vector, so callers must go by the
        // return value.
        if (!expression)
            return false;
        expressions.push_back(std::move(expression));
    }
    return true;
}

float evaluateConstraint(CVxStoryboardExpression* expression, const SVxRectF& own, const SVxRectF& container)
{
    if (!expression)
        return 0;
    CVxExpressionVariables vars;
    bindRect(vars, "c", own);
    bindRect(vars, "cc", container);
    SVxExprEvalContext context;
    // The context only points to the local map, which has to live until Evaluate returns.
    context.namedVars = &vars;
    return expression->Evaluate(context).toFloat();
}

CVxString applyCaptionConstraints(const CVxString& description, const SVxRectF& own, const SVxRectF& container)
{
    // One writer serves the whole description, because its flags carry over from tag to tag.
    CConstraintWriter constraints(atLeastOneUnit(own), atLeastOneUnit(container));
    CVxString rewritten;
    const bool read = rewriteDescription(
        description,
        [&](const CVxStringRef& name, const CVxXmlStreamAttributes& attributes, CVxXmlStreamWriter& writer) {
            constraints.startTag(name, attributes, writer);
        },
        [&](const CVxStringRef& name) { constraints.endTag(name); }, rewritten);
    // If the description could not be read through, the original is returned whole and the partial
    // rewrite is dropped.
    return read ? rewritten : description;
}
