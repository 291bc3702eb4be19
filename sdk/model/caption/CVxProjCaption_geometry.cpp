// The caption's text rectangles, laid out lazily, and the boxes and corners the application shows:
// scene units inside, canvas units at the corners.
#include "CVxProjCaption.h"

#include "CVxExpressionVarCtx.h"
#include "CVxTransform.h"
#include "VxCaptionConstraints.h"
#include "VxCaptionTextLayout.h"
#include "VxMapRectF.h"
#include "VxTextTrackTransform.h"

namespace {

// The y axis points up here, so growing raises top and lowers bottom: left -10, top 5, right 10,
// bottom -5 grown by 2 becomes -12, 7, 12, -7.
SVxRectF grown(const SVxRectF& rect, float by)
{
    return SVxRectF { rect.left - by, rect.top + by, rect.right + by, rect.bottom - by };
}

} // namespace

// Normally only marks the rectangles stale, and the next getBoundingRect() measures them. With a
// constraint or a panoramic caption it measures at once, because updateTextBounds() also writes to
// the effect and nobody may ask for a box.
void CVxProjCaption::invalidateLayout()
{
    m_layoutDirty = true;
    if (m_renderCache)
        m_renderCache->dropCachedObjects();
    // The constraint attribute and the panoramic content size must follow every change at once.
    if (m_styleInfo.hasConstraint || m_isPanoramic)
        updateTextBounds();
}

void CVxProjCaption::updateTextBounds()
{
    if (!m_layoutDirty)
        return;
    // Cleared before the work, so a nested call made while measuring returns at once instead of
    // recursing.
    m_layoutDirty = false;
    // An outline that is not drawn takes no room, although its width stays in m_outlineWidth for
    // when it is switched on again.
    const float outline = m_drawOutline ? m_outlineWidth : 0.0f;
    if (m_styleInfo.frameCaption) {
        m_textRect = getFrameCaptionRects(m_text, m_styleInfo, m_styleInfo.textFrame, outline, &m_textBoundingRect);
        m_frameRect = m_styleInfo.frame;
    } else {
        m_textRect = getFreeCaptionRects(m_text, m_styleInfo, outline, &m_textBoundingRect);
    }
    // The rectangles are usable without an effect; what follows writes into the effect.
    if (!m_effect)
        return;
    if (m_styleInfo.hasConstraint) {
        const SVxRectF& own = m_styleInfo.useTypographicConstraint ? m_textRect : m_textBoundingRect;
        storeDescription(applyCaptionConstraints(description(), own, own));
    }
    // The content size is the text's bounding rectangle plus ten percent: 200 by 50 gives 220 by
    // 55. Height is top minus bottom because y grows upwards.
    if (m_isPanoramic) {
        m_effect->setFloatParam(
            "Caption Original Content Width", 1.1f * (m_textBoundingRect.right - m_textBoundingRect.left));
        m_effect->setFloatParam(
            "Caption Original Content Height", 1.1f * (m_textBoundingRect.top - m_textBoundingRect.bottom));
    }
}

SVxRectF CVxProjCaption::getBoundingRect(int kind)
{
    updateTextBounds();
    if (kind == VxCaptionBoundsUnmappedTextFrame && !m_styleInfo.frameCaption)
        return SVxRectF { 0, 0, 0, 0 };
    // The expressions are stored as left, right, bottom, top while the rectangle takes left, top,
    // right, bottom, hence the indexes 0, 3, 1, 2. The nested call asks for the text kind, which
    // skips this branch, so the recursion ends after one level.
    if (kind == VxCaptionBoundsFrame && m_frameBounding.size() == 4) {
        const SVxRectF text = getBoundingRect(VxCaptionBoundsText);
        return SVxRectF { evaluateConstraint(m_frameBounding[0].get(), text, text),
            evaluateConstraint(m_frameBounding[3].get(), text, text),
            evaluateConstraint(m_frameBounding[1].get(), text, text),
            evaluateConstraint(m_frameBounding[2].get(), text, text) };
    }
    if (m_styleInfo.frameCaption && kind == VxCaptionBoundsFrame)
        return m_frameRect;
    if (m_styleInfo.frameCaption && kind != VxCaptionBoundsText)
        return m_styleInfo.textFrame;
    // Padding is a share of the font height: a ratio of 0.25 at height 40 adds 10 units on each
    // side.
    return grown(m_textBoundingRect, m_styleInfo.paddingFontSizeRatio * m_styleInfo.height);
}

// Must run again whenever m_styleInfo is read anew. A failed parse drops both the expressions and
// their source text, so getBoundingRect() falls back to the frame or the padded text.
void CVxProjCaption::parseFrameBounding()
{
    m_frameBounding.clear();
    if (m_styleInfo.frameBounding.isEmpty())
        return;
    // Expressions give left, right, bottom and top, in that order.
    if (!parseConstraintExpressions(m_styleInfo.frameBounding, 4, m_frameBounding)) {
        m_frameBounding.clear();
        m_styleInfo.frameBounding = CVxString();
    }
}

void CVxProjCaption::updateTextTransform()
{
    m_textTransform.reset();
    if (!m_effect)
        return;
    SVxStoryboardCaptionTiming timing;
    timing.duration = getDurationMs();
    timing.inDuration = m_effect->getIntParam("Caption In Duration");
    timing.outDuration = m_effect->getIntParam("Caption Out Duration");
    const CVxRefPtr<CVxExpressionVarCtx> vars = m_effect->createExprVarContext();
    m_textTransform = getTextTrackTransform(description(), timing, vars.get());
}

// The unmapped text frame gets a default transform. Otherwise an explicit transform wins over the
// effect's values at m_keyFrameTime, and with neither the default values apply.
CVxTransform CVxProjCaption::captionTransform(int kind, const SVxCaptionTransform* transform)
{
    if (kind == VxCaptionBoundsUnmappedTextFrame)
        return CVxTransform();
    SVxCaptionTransform values;
    if (transform)
        values = *transform;
    else if (m_effect)
        values = VxCaptionTransformAt(*m_effect, m_keyFrameTime);
    const bool refImageCenter = m_effect && m_effect->getBoolParam("Caption Ref Image Center");
    const CVxTransform caption = VxCaptionTransformMatrix(values, refImageCenter);
    updateTextTransform();
    // The product is not commutative: swapping the operands would change which of the two
    // transforms acts first.
    return m_textTransform * caption;
}

void CVxProjCaption::getCaptionBoundingVertices(
    int kind, const SVxCaptionTransform* transform, std::vector<CVxPointF>& out)
{
    const SVxRectF rect = getBoundingRect(kind);
    VxMapCaptionCorners(rect, captionTransform(kind, transform), m_scaleFactor, out);
}

// The box stays in scene units, since no scale factor is applied here;
// getCaptionBoundingVertices() passes m_scaleFactor along with its corners.
SVxRectF CVxProjCaption::getBoundingBox(int kind)
{
    SVxRectF box;
    VxMapRectFCorners(getBoundingRect(kind), captionTransform(kind, nullptr), box);
    return box;
}
