/*
 * Works out, for one character of a laid-out text track, when its animation plays and what
 * transform, opacity and blur result. The constructor gathers line sizes, scene rectangles and
 * glyph numbering once, and the evaluation methods then look characters up in them. A character's
 * time comes from its place in a sweep, a random order, or one-at-a-time slots that a timing list
 * can replace. That time is fed to the effects of the first animation whose rule takes the
 * character. Random orders live in the text context, not here, so they survive this object.
 */
#include "CVxCharAnimationContext.h"

#include "CVxMessageLogger.h"
#include "VxCharTimingList.h"
#include "VxCharTransformEffect.h"
#include "VxStoryboardTextGeometry.h"
#include "VxTextTrackPositioner.h"

#include <cstdlib>

namespace {

// The modes from LeftToRight to GlobalRandom must stay contiguous, because CharTime tests that
// range before it limits the phase spread.
enum EPhaseMode : std::int32_t {
    PhaseNone = 0,
    LeftToRight = 1,
    RightToLeft = 2,
    FirstToLast = 3,
    LastToFirst = 4,
    TowardHozCenter = 5,
    AwayFromHozCenter = 6,
    TopToBottom = 7,
    BottomToTop = 8,
    TowardVerCenter = 9,
    AwayFromVerCenter = 10,
    RandomInLine = 11,
    GlobalRandom = 12,
};

// Seeds of the minimal standard generator must avoid its two fixed points.
std::int32_t randomSeed(std::int64_t value)
{
    const std::int32_t seed = std::int32_t(value & 0x7fffffff);
    return seed == 0 || seed == 2147483647 ? 1 : seed;
}

// How far along the steps the character stands, 0 to 1, for the centre-based modes: the ends are
// 0 and the middle 1.
double nearnessToCentre(std::int32_t position, std::int32_t count)
{
    // The count must be at least 3, or middle is 0 and the division fails; callers check this.
    // Five positions give 0, 0.5, 1, 0.5, 0; four give 0, 1, 1, 0, so an even count has two
    // middles.
    const std::int32_t middle = (count - 1) / 2;
    const std::int32_t fromEnd = position <= middle ? position : count - position - 1;
    return double(fromEnd) / middle;
}

void warnNoMatch(const SVxGlyphKey& key)
{
    CVxMessageLogger().warning() << "No matched animation for character row=" << key.line << ", col=" << key.glyph;
}

} // namespace

// The text context, track state and positioner are kept by reference and must outlive this object.
// Without a layout the counts stay 0 and the timing list is not parsed, and the evaluation methods
// give neutral results.
CVxCharAnimationContext::CVxCharAnimationContext(SVxTextTrackContext& textContext,
    const SVxTextTrackState& trackState, CVxExpressionVarCtx* expressionVariables, const CVxString& timingList,
    const CVxZelvanTextLayoutPositioner& positioner)
    : m_textContext(textContext)
    , m_trackState(trackState)
    , m_expressionVariables(expressionVariables)
    , m_positioner(positioner)
{
    CVxTextLayout* layout = textContext.layout();
    if (!layout)
        return;
    layout->addRef();
    m_layout.reset(layout);
    const SVxTextGlyphIndex& index = layout->getGlyphIndex();
    m_glyphCount = std::int32_t(index.glyphs.size());
    m_visibleCount = std::int32_t(index.visibleGlyphs.size());
    m_textRect = MapRectThroughPositioner(positioner, layout->boundingRect());
    for (std::int32_t line = 0; line < layout->lineCount(); ++line)
        m_lines.push_back(SLine { layout->glyphCount(line), MapRectThroughPositioner(positioner, layout->lineRect(line)) });
    // Two lookups are filled: line and glyph to visible number, and visible number to glyph
    // number. A key missing from the index gets neither, yet still counts in m_visibleCount.
    for (std::size_t visible = 0; visible < index.visibleGlyphs.size(); ++visible) {
        const SVxGlyphKey& key = index.visibleGlyphs[visible];
        const SVxTextGlyphEntry* entry = index.find(key);
        if (!entry)
            continue;
        m_visibleByPosition.emplace(std::make_pair(key.line, key.glyph), std::int32_t(visible));
        m_glyphByVisible.emplace(std::int32_t(visible), entry->glyphNumber);
    }
    m_timed = ParseCharTimingList(trackState.time, timingList, m_timedUnit, m_timedFraction);
}

std::int32_t CVxCharAnimationContext::GlyphOfVisible(std::int32_t visibleNumber) const
{
    const auto found = m_glyphByVisible.find(visibleNumber);
    return found == m_glyphByVisible.end() ? -1 : found->second;
}

double CVxCharAnimationContext::CharTime(const SVxGlyphKey& key, const SVxTextGlyphInfo& info,
    const SVxTextGlyphEntry& entry, const CVxStoryboardCharAnimationDesc& desc)
{
    const double T = m_trackState.time;
    const std::int32_t r = key.line;
    const std::int32_t c = key.glyph;
    const std::int32_t L = std::int32_t(m_lines.size());
    const std::int32_t n = r >= 0 && r < L ? m_lines[std::size_t(r)].glyphCount : 0;
    const std::int32_t g = entry.glyphNumber;
    const std::int32_t N = m_glyphCount;
    const int mode = desc.phaseMode;
    double S = desc.phaseTime;

    // Limits the time between neighbouring characters or lines to maxPhaseDiff by shortening the
    // whole spread. With 11 glyphs first to last, a phase time of 2000 and a limit of 100, there
    // are 10 steps of 200, so S drops to 1000. The centre modes count steps from an end to the
    // middle only: 5 characters make 2 steps. "enough" keeps out counts that would give zero
    // steps.
    if (desc.maxPhaseDiff != 0 && mode >= LeftToRight && mode <= GlobalRandom) {
        std::int32_t steps = 0;
        bool enough = false;
        if (mode == FirstToLast || mode == LastToFirst || mode == GlobalRandom) {
            steps = N - 1;
            enough = N >= 2;
        } else if (mode == TowardHozCenter || mode == AwayFromHozCenter) {
            steps = (n + 1) / 2 - 1;
            enough = n >= 3;
        } else if (mode == TopToBottom || mode == BottomToTop) {
            steps = L - 1;
            enough = L >= 2;
        } else if (mode == TowardVerCenter || mode == AwayFromVerCenter) {
            steps = (L + 1) / 2 - 1;
            enough = L >= 3;
        } else {
            steps = n - 1;
            enough = n >= 2;
        }
        if (enough && S / steps > desc.maxPhaseDiff)
            S = double(steps) * desc.maxPhaseDiff;
    }
    // This comes after the limit, so the one-at-a-time mode also works with the shortened spread.
    if (desc.applyMode == 1)
        return singleModeTime(key, info, desc, S);

    // The start moves back by the share of the spread the index has come along its count.
    const auto sweep = [&](std::int32_t index, std::int32_t count, bool reversed) {
        if (count < 2)
            return T;
        const double along = double(index) / (count - 1);
        return T - (reversed ? 1 - along : along) * S;
    };
    // With T = 1000, S = 400 and five positions, moving toward the centre gives 1000, 800, 600,
    // 800, 1000, so the ends start first; moving away swaps the order.
    const auto centred = [&](std::int32_t index, std::int32_t count, bool away) {
        if (count < 3)
            return T;
        const double nearness = nearnessToCentre(index, count);
        return T - (away ? 1 - nearness : nearness) * S;
    };
    switch (mode) {
    case LeftToRight:
        return sweep(c, n, false);
    case RightToLeft:
        return sweep(c, n, true);
    case FirstToLast:
        return sweep(g, N, false);
    case LastToFirst:
        return sweep(g, N, true);
    case TowardHozCenter:
        return centred(c, n, false);
    case AwayFromHozCenter:
        return centred(c, n, true);
    case TopToBottom:
        return sweep(r, L, false);
    case BottomToTop:
        return sweep(r, L, true);
    case TowardVerCenter:
        return centred(r, L, false);
    case AwayFromVerCenter:
        return centred(r, L, true);
    case RandomInLine: {
        // The count is also 0 for a line outside the layout, so this return keeps lineOrder from
        // being indexed with a bad line.
        if (n == 0)
            return T;
        const std::vector<std::int32_t>& order = lineOrder(r, n);
        return n < 2 || c >= std::int32_t(order.size()) ? T : T - double(order[std::size_t(c)]) / (n - 1) * S;
    }
    case GlobalRandom: {
        const std::vector<std::int32_t>& order = globalOrder();
        return N < 2 || g >= std::int32_t(order.size()) ? T : T - double(order[std::size_t(g)]) / (N - 1) * S;
    }
    default:
        return T;
    }
}

// Plays the characters one after another in visible order, each over a duration t: the reference
// duration if positive, otherwise the span. Only LastToFirst changes the order here. A character
// without a visible number is treated as number 0.
double CVxCharAnimationContext::singleModeTime(const SVxGlyphKey& key, const SVxTextGlyphInfo& info,
    const CVxStoryboardCharAnimationDesc& desc, double span) const
{
    const double T = m_trackState.time;
    const double t = desc.animationRefDuration > 0 ? double(desc.animationRefDuration) : span;
    const auto found = m_visibleByPosition.find(std::make_pair(key.line, key.glyph));
    std::int32_t u = found == m_visibleByPosition.end() ? 0 : found->second;
    if (desc.phaseMode == LastToFirst)
        u = m_visibleCount - u - 1;
    // The timing list takes precedence over even slots. With t = 800 and half of the current unit
    // gone, that character gets 400, earlier ones 800 and later ones -1. During a lead-in the unit
    // is -1, so every visible number is still waiting.
    if (m_timed) {
        if (u == m_timedUnit)
            return info.isDecoration ? -1 : t * m_timedFraction;
        return u < m_timedUnit ? t : -1;
    }
    // Without slots every glyph plays at the track's time, as a zero phase does in the other modes.
    const double slot = span / double(desc.paddingTime + m_visibleCount);
    if (!(slot > 0))
        return T;
    const double w = T - desc.paddingTime * slot * 0.5;
    const std::int32_t current = std::int32_t(w / slot);
    // The conversion to an integer rounds toward zero, so w = -50 also gives slot 0; testing w >=
    // 0 keeps the first character from starting during the padding.
    if (w >= 0 && u == current && !info.isDecoration)
        return (w / slot - current) * t;
    if (u < current)
        return double(float(T)) / slot * t;
    return -1;
}

const std::vector<std::int32_t>& CVxCharAnimationContext::lineOrder(std::int32_t line, std::int32_t count)
{
    std::vector<std::vector<std::int32_t>>& orders = m_textContext.lineRandomOrders;
    orders.resize(m_lines.size());
    std::vector<std::int32_t>& order = orders[std::size_t(line)];
    // The order is rebuilt only when the line's character count changes. The seed depends on the
    // line number alone, so a line of the same length gets the same order again.
    if (std::int32_t(order.size()) != count) {
        order.clear();
        std::int32_t seed = randomSeed(std::int64_t(line) + 1);
        BuildStoryboardRandomOrder(count, order, seed);
    }
    return order;
}

const std::vector<std::int32_t>& CVxCharAnimationContext::globalOrder()
{
    std::vector<std::int32_t>& order = m_textContext.globalRandomOrder;
    if (std::int32_t(order.size()) != m_glyphCount) {
        order.clear();
        if (m_glyphCount > 0) {
            // Unlike the per-line orders, this seed comes from the process-wide rand(), so the
            // order can differ between text contexts. Keeping it in the context is what holds it
            // still until the glyph count changes.
            std::int32_t seed = randomSeed(std::rand());
            BuildStoryboardRandomOrder(m_glyphCount, order, seed);
        }
    }
    return order;
}

const CVxStoryboardCharAnimation* CVxCharAnimationContext::Match(
    const SVxGlyphKey& key, const CVxStoryboardCharAnimationDesc& desc) const
{
    const std::int32_t r = key.line;
    const std::int32_t c = key.glyph;
    const std::int32_t L = std::int32_t(m_lines.size());
    const std::int32_t n = r >= 0 && r < L ? m_lines[std::size_t(r)].glyphCount : 0;
    // The first matching rule wins, so the order of charAnimations matters. A period below 1 acts
    // as 1, which leaves only firstIndex 0 matching. Of five characters, 0 to 2 are left and 3 and
    // 4 right. Of five lines, 0 and 1 are top, 2 is centre, and 3 and 4 bottom; with four lines
    // there is no centre line.
    for (const auto& animation : desc.charAnimations) {
        bool matches = false;
        switch (animation->matchRule) {
        case CVxStoryboardCharAnimation::PeriodicIndex:
            matches = c % std::max(animation->period, 1) == animation->firstIndex;
            break;
        case CVxStoryboardCharAnimation::LeftRegion:
            matches = c <= (n - 1) / 2;
            break;
        case CVxStoryboardCharAnimation::RightRegion:
            matches = c > (n - 1) / 2;
            break;
        case CVxStoryboardCharAnimation::CenterLine:
            matches = L % 2 == 1 && r == L / 2;
            break;
        case CVxStoryboardCharAnimation::TopLines:
            matches = r < L / 2;
            break;
        case CVxStoryboardCharAnimation::BottomLines:
            matches = L % 2 == 1 ? r > L / 2 : r >= L / 2;
            break;
        default:
            break;
        }
        if (matches)
            return animation.get();
    }
    warnNoMatch(key);
    return nullptr;
}

void CVxCharAnimationContext::ApplyTransformEffects(const SVxGlyphKey& key, const SVxRectF& charRect,
    const CVxStoryboardCharAnimationDesc& desc, double time, bool centrePass, CVxTransform& transform, float& opacity)
{
    transform.reset();
    opacity = 1;
    if (desc.charAnimations.empty())
        return;
    const CVxStoryboardCharAnimation* animation = Match(key, desc);
    if (!animation)
        return;
    const std::int32_t L = std::int32_t(m_lines.size());
    const SLine line = key.line >= 0 && key.line < L ? m_lines[std::size_t(key.line)] : SLine();
    // Each pass takes only the effects whose flag equals centrePass, so the two passes together
    // apply each effect once. Transforms are multiplied in list order, which matters because the
    // product is not commutative, and opacities are multiplied together.
    for (const auto& effect : animation->transforms) {
        if (effect->GetExtraValue(CVxString("applyToCharCenterPosition")).toBool() != centrePass)
            continue;
        const double multiplier = CharValueMultiplier(*effect, key.line, key.glyph, line.glyphCount, L);
        transform = transform
            * EvaluateCharTransformEffect(
                *effect, time, m_expressionVariables, charRect, line.rect, m_textRect, multiplier);
        opacity *= float(effect->GetFloat(CVxString("opacity"), time, m_expressionVariables));
    }
}

void CVxCharAnimationContext::EvaluateTransform(
    const SVxGlyphKey& key, const CVxStoryboardCharAnimationDesc& desc, CVxTransform& transform, float& opacity)
{
    transform.reset();
    opacity = 1;
    if (desc.charAnimations.empty() || !m_layout)
        return;
    SVxTextGlyphInfo info;
    if (!m_layout->glyphInfo(key.line, key.glyph, &info))
        return;
    const SVxTextGlyphEntry* entry = m_layout->getGlyphIndex().find(key);
    if (!entry)
        return;
    SVxRectF charRect = MapRectThroughPositioner(m_positioner, info.rect);

    CVxTransform centreMove;
    // The centre pass runs at the track's time, not the character's, and first, because its result
    // moves the rectangle used by the second pass.
    ApplyTransformEffects(key, charRect, desc, m_trackState.time, true, centreMove, opacity);
    if (!centreMove.isIdentity()) {
        // Only the displacement of the centre is kept; rotation or scaling in these effects does
        // not turn or resize the character. A centre moved from (50, 20) to (60, 20) shifts the
        // rectangle and the transform by (10, 0).
        const CVxPointF centre { (charRect.left + charRect.right) / 2, (charRect.top + charRect.bottom) / 2 };
        const CVxPointF moved = centreMove.map(centre);
        const float dx = moved.x - centre.x;
        const float dy = moved.y - centre.y;
        charRect = SVxRectF { charRect.left + dx, charRect.top + dy, charRect.right + dx, charRect.bottom + dy };
        transform = CVxTransform::fromTranslate(dx, dy);
    }
    const double time = CharTime(key, info, *entry, desc);
    CVxTransform own;
    float ownOpacity = 1;
    ApplyTransformEffects(key, charRect, desc, time, false, own, ownOpacity);
    transform = transform.isIdentity() ? own : transform * own;
    opacity *= ownOpacity;
}

// Blur is added to what blurX and blurY already hold, so the caller must set them beforehand; each
// early return leaves them untouched.
void CVxCharAnimationContext::EvaluateBlur(
    const SVxGlyphKey& key, const CVxStoryboardCharAnimationDesc& desc, float& blurX, float& blurY)
{
    if (desc.charAnimations.empty() || !m_layout)
        return;
    SVxTextGlyphInfo info;
    if (!m_layout->glyphInfo(key.line, key.glyph, &info))
        return;
    const SVxTextGlyphEntry* entry = m_layout->getGlyphIndex().find(key);
    if (!entry)
        return;
    const double time = CharTime(key, info, *entry, desc);
    const CVxStoryboardCharAnimation* animation = Match(key, desc);
    if (!animation)
        return;
    for (const auto& effect : animation->blurs) {
        blurX += float(effect->GetFloat(CVxString("blurX"), time, m_expressionVariables));
        blurY += float(effect->GetFloat(CVxString("blurY"), time, m_expressionVariables));
    }
}
