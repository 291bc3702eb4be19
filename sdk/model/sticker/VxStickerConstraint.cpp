/*
 * Parses small expressions about a sticker's box, computes them, and writes the results into the
 * attributes of an animation fragment. Parsing turns text into items of a box measure, an operator
 * and a number, and evaluation applies one item to a box. The rewriting pass walks the fragment in
 * document order and remembers whether it is inside a transform effect that asks for constraints.
 * That state decides whether keys and parameters are evaluated, while tracks are handled wherever
 * they occur.
 */
#include "VxStickerConstraint.h"

#include "VxDescriptionValues.h"
#include "VxRewriteXmlElements.h"

#include <algorithm>
#include <cmath>

namespace {

// "shc" before "sh": the first keyword a part starts with wins.
struct SKeyword {
    const char* text;
    std::int32_t type;
};
// Were "sh" tried before "shc", it would match and leave "c" where an operator is expected, and
// the item would be refused.
const SKeyword kKeywords[] = {
    { "sl", VxStickerLeft },
    { "sr", VxStickerRight },
    { "st", VxStickerTop },
    { "sb", VxStickerBottom },
    { "shc", VxStickerHorizontalCenter },
    { "svc", VxStickerVerticalCenter },
    { "sh", VxStickerHeight },
    { "sw", VxStickerWidth },
};

bool parseItem(const CVxStringRef& part, SVxStickerConstraintItem& item)
{
    const SKeyword* keyword = std::find_if(std::begin(kKeywords), std::end(kKeywords),
        [&](const SKeyword& candidate) { return part.startsWith(CVxLatin1String(candidate.text)); });
    if (keyword == std::end(kKeywords))
        return false;
    item = SVxStickerConstraintItem();
    item.type = keyword->type;
    // The keyword's length is also the operator's position: in "sl+5" it is 2, so '+' is at index
    // 2 and the operand starts at index 3.
    const int length = int(std::char_traits<char>::length(keyword->text));
    // A bare keyword keeps the default item, which adds 0 and so yields the measure itself.
    if (part.size() == length)
        return true;
    static const char kOperators[] = "+-*/";
    const char op = part.unicode()[length].toLatin1();
    const char* found = op ? std::char_traits<char>::find(kOperators, 4, op) : nullptr;
    if (!found)
        return false;
    // The position in kOperators becomes the operation code, so its order must match the switch in
    // evaluateStickerConstraint: '*' is at index 2, which multiplies.
    item.op = std::int32_t(found - kOperators);
    item.operand = part.mid(length + 1).toFloat();
    return true;
}

CVxString number(double value)
{
    return CVxString::number(value, 'g', 6);
}

CVxLatin1String word(const char* text)
{
    return CVxLatin1String(text);
}

void valueElement(const CVxXmlStreamAttributes& attributes, const SVxRectF& box, VxXmlAttributeReplacements& out)
{
    const CVxStringRef constraint = attributes.value(word("stickerConstraint"));
    // Tests for null rather than empty: an element without the attribute is left alone, while an
    // empty constraint goes on and counts as one that does not parse.
    if (constraint.isNull())
        return;
    std::vector<SVxStickerConstraintItem> items;
    const bool parsed = parseStickerConstraint(constraint.toString(), 1, items);
    out[CVxString::fromLatin1("stickerConstraint")] = CVxString();
    // Text that does not parse is handed on unchanged as the value.
    out[CVxString::fromLatin1("value")] = parsed ? number(evaluateStickerConstraint(items[0], box)) : constraint.toString();
}

void trackElement(const CVxXmlStreamAttributes& attributes, const SVxRectF& box, VxXmlAttributeReplacements& out)
{
    std::vector<SVxStickerConstraintItem> items;
    // Unlike a key or parameter, a track whose constraint is absent or does not parse keeps all
    // its attributes.
    if (!parseStickerConstraint(attributes.value(word("stickerConstraint")).toString(), 4, items))
        return;
    const double x1 = evaluateStickerConstraint(items[0], box);
    const double x2 = evaluateStickerConstraint(items[1], box);
    const double y1 = evaluateStickerConstraint(items[2], box);
    const double y2 = evaluateStickerConstraint(items[3], box);
    // For "sl:sr:sb:st" and a box from -100 to 300 across, x1 and x2 give centre 100 and width
    // 400. The second item of each pair should be the larger, since the size is second minus
    // first.
    out[CVxString::fromLatin1("centerX")] = number((x1 + x2) / 2);
    out[CVxString::fromLatin1("centerY")] = number((y1 + y2) / 2);
    out[CVxString::fromLatin1("width")] = number(x2 - x1);
    out[CVxString::fromLatin1("height")] = number(y2 - y1);
}

} // namespace

bool parseStickerConstraint(const CVxString& text, int count, std::vector<SVxStickerConstraintItem>& items)
{
    if (text.isEmpty())
        return false;
    const std::vector<CVxStringRef> parts = text.splitRef(CVxChar(':'));
    if (int(parts.size()) != count)
        return false;
    // Parsed into a local list first, so that a bad item leaves the caller's items untouched.
    std::vector<SVxStickerConstraintItem> parsed(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parseItem(parts[i], parsed[i]))
            return false;
    }
    items = std::move(parsed);
    return true;
}

float evaluateStickerConstraint(const SVxStickerConstraintItem& item, const SVxRectF& box)
{
    float base = 0;
    switch (item.type) {
    case VxStickerLeft: base = box.left; break;
    case VxStickerRight: base = box.right; break;
    case VxStickerBottom: base = box.bottom; break;
    case VxStickerTop: base = box.top; break;
    case VxStickerHorizontalCenter: base = (box.left + box.right) / 2; break;
    case VxStickerVerticalCenter: base = (box.bottom + box.top) / 2; break;
    // Sizes are taken as absolute values, so a box with swapped edges still measures positive.
    case VxStickerWidth: base = std::fabs(box.right - box.left); break;
    case VxStickerHeight: base = std::fabs(box.top - box.bottom); break;
    default: break;
    }
    // For a box from -50 to 150 across, "sl+5" gives -45 and "sw*0.5" gives 100.
    switch (item.op) {
    case 1: return base - item.operand;
    case 2: return base * item.operand;
    case 3: return base / item.operand;
    default: return base + item.operand;
    }
}

CVxString applyStickerConstraint(const CVxString& fragment, const SVxRectF& box)
{
    SVxRectF bounded = box;
    // Gives the box at least one unit in each direction while its left and bottom edges stay put:
    // left 10 and right 10 become 10 and 11.
    bounded.right = std::max(box.left + 1, box.right);
    bounded.top = std::max(box.bottom + 1, box.top);
    bool inTransform = false;
    bool hasConstraint = false;
    const auto rule = [&](const CVxStringRef& name, const CVxXmlStreamAttributes& attributes,
                          VxXmlAttributeReplacements& out) {
        if (name == word("key") || name == word("param")) {
            if (inTransform && hasConstraint)
                valueElement(attributes, bounded, out);
        } else if (name == word("track")) {
            trackElement(attributes, bounded, out);
        } else if (name == word("effect") && attributes.value(word("name")) == word("transform")) {
            inTransform = true;
            // Read anew at each transform effect, so one effect's setting does not carry over to
            // the next.
            hasConstraint = ParseBooleanString(attributes.value(word("hasConstraint")));
        }
    };
    // The second callback runs on element ends; without it, keys after a closed transform effect
    // would still be evaluated.
    return VxRewriteXmlElements(fragment, false, rule, [&](const CVxStringRef& name) {
        if (name == word("effect"))
            inTransform = false;
    });
}
