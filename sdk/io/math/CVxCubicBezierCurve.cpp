#include "CVxCubicBezierCurve.h"

#include "CVxRedBlackTree_p.h"
#include "VxBezierSegment.h"

#include <cmath>
#include <limits>
#include <new>

struct SVxCurveKey : SVxRedBlackNode {
    const CVxCubicBezierCurve* owner = nullptr;
    SVxCurveKey* prev = nullptr;
    SVxCurveKey* next = nullptr;
    // Whether this key stands in the index for its x (the first key inserted with it).
    bool indexed = false;
    SVxCurveKeyData data {};
};

// The keys in a list in ascending x, with an index by x that holds the first key of each x.
class CVxCubicBezierCurve {
public:
    SVxCurveKey* first = nullptr;
    SVxCurveKey* last = nullptr;
    int count = 0;
    CVxRedBlackTree index;

    bool owns(const SVxCurveKey* key) const { return key && key->owner == this; }
    // The indexed key with the smallest x >= x.
    SVxCurveKey* lowerBound(double x) const;
    SVxCurveKey* add(const SVxCurvePoint& point, const SVxCurvePoint& left, const SVxCurvePoint& right);
    SVxCurveKey* remove(SVxCurveKey* key);
    void clear();

private:
    void linkBefore(SVxCurveKey* key, SVxCurveKey* before);
    void linkAfter(SVxCurveKey* key, SVxCurveKey* after);
    void addToIndex(SVxCurveKey* key);
};

namespace {

SVxCurveKey* keyOf(SVxRedBlackNode* node)
{
    return static_cast<SVxCurveKey*>(node);
}

// A handle clamped into its segment: one pointing the wrong way collapses onto the key, one that
// reaches past the neighbour is shortened along its direction to the neighbour's x.
SVxCurvePoint clampedHandle(
    const SVxCurvePoint& key, const SVxCurvePoint& handle, const SVxCurveKey* neighbour, bool isLeft, bool keepY)
{
    const bool pointsAway = isLeft ? handle.x <= key.x : handle.x >= key.x;
    if (!pointsAway)
        return { key.x, keepY ? handle.y : key.y };
    if (!neighbour)
        return handle;
    const double limit = neighbour->data.point.x;
    const bool overshoots = isLeft ? handle.x < limit : handle.x > limit;
    if (!overshoots)
        return handle;
    return { limit, keepY ? handle.y : key.y + (handle.y - key.y) * (limit - key.x) / (handle.x - key.x) };
}

void updateEffectiveLeft(SVxCurveKey* key, bool keepY = false)
{
    if (key)
        key->data.effectiveLeft = clampedHandle(key->data.point, key->data.left, key->prev, true, keepY);
}

void updateEffectiveRight(SVxCurveKey* key, bool keepY = false)
{
    if (key)
        key->data.effectiveRight = clampedHandle(key->data.point, key->data.right, key->next, false, keepY);
}

SVxCubicCoords xCoords(const SVxCurveKeyData& a, const SVxCurveKeyData& b)
{
    return { a.point.x, a.effectiveRight.x, b.effectiveLeft.x, b.point.x };
}

SVxCubicCoords yCoords(const SVxCurveKeyData& a, const SVxCurveKeyData& b)
{
    return { a.point.y, a.effectiveRight.y, b.effectiveLeft.y, b.point.y };
}

// The segment parameter of x, false when there is none (or every parameter qualifies).
bool segmentParameter(const SVxCurveKeyData& a, const SVxCurveKeyData& b, double x, double& t)
{
    double roots[3];
    if (VxSolveBezierForX(xCoords(a, b), x, roots) <= 0)
        return false;
    t = roots[0];
    return true;
}

double interiorValue(const SVxCurveKey* a, const SVxCurveKey* b, double x)
{
    double t;
    if (segmentParameter(a->data, b->data, x, t))
        return VxBezierValue(yCoords(a->data, b->data), t);
    return x - a->data.point.x >= b->data.point.x - x ? b->data.point.y : a->data.point.y;
}

double extrapolated(const SVxCurveKeyData& key, const SVxCurvePoint& handle, double x)
{
    if (handle.x == key.point.x && handle.y == key.point.y)
        return key.point.y;
    return key.point.y + (handle.y - key.point.y) / (handle.x - key.point.x) * (x - key.point.x);
}

} // namespace

SVxCurveKey* CVxCubicBezierCurve::lowerBound(double x) const
{
    SVxCurveKey* found = nullptr;
    for (SVxRedBlackNode* node = index.root(); node;) {
        SVxCurveKey* key = keyOf(node);
        if (key->data.point.x >= x) {
            found = key;
            node = node->child[CVxRedBlackTree::Left];
        } else {
            node = node->child[CVxRedBlackTree::Right];
        }
    }
    return found;
}

SVxCurveKey* CVxCubicBezierCurve::add(const SVxCurvePoint& point, const SVxCurvePoint& left, const SVxCurvePoint& right)
{
    // A key without a place in the order would break the index.
    if (std::isnan(point.x))
        return nullptr;
    SVxCurveKey* key = new (std::nothrow) SVxCurveKey;
    if (!key)
        return nullptr;
    key->owner = this;
    key->data.point = point;
    key->data.left = left;
    key->data.right = right;

    SVxCurveKey* above = lowerBound(point.x);
    if (above && above->data.point.x == point.x) {
        SVxCurveKey* lastOfX = above;
        while (lastOfX->next && lastOfX->next->data.point.x == point.x)
            lastOfX = lastOfX->next;
        linkAfter(key, lastOfX);
    } else {
        linkBefore(key, above);
        addToIndex(key);
    }
    updateEffectiveRight(key->prev);
    updateEffectiveLeft(key->next);
    updateEffectiveLeft(key);
    updateEffectiveRight(key);
    ++count;
    return key;
}

void CVxCubicBezierCurve::linkBefore(SVxCurveKey* key, SVxCurveKey* before)
{
    if (!before) {
        linkAfter(key, last);
        return;
    }
    key->next = before;
    key->prev = before->prev;
    if (before->prev)
        before->prev->next = key;
    else
        first = key;
    before->prev = key;
}

void CVxCubicBezierCurve::linkAfter(SVxCurveKey* key, SVxCurveKey* after)
{
    key->prev = after;
    key->next = after ? after->next : nullptr;
    if (key->next)
        key->next->prev = key;
    else
        last = key;
    if (after)
        after->next = key;
    else
        first = key;
}

void CVxCubicBezierCurve::addToIndex(SVxCurveKey* key)
{
    SVxRedBlackNode* parent = nullptr;
    CVxRedBlackTree::Side side = CVxRedBlackTree::Left;
    for (SVxRedBlackNode* node = index.root(); node; node = node->child[side]) {
        parent = node;
        side = key->data.point.x < keyOf(node)->data.point.x ? CVxRedBlackTree::Left : CVxRedBlackTree::Right;
    }
    index.insert(key, parent, side);
    key->indexed = true;
}

SVxCurveKey* CVxCubicBezierCurve::remove(SVxCurveKey* key)
{
    SVxCurveKey* prev = key->prev;
    SVxCurveKey* next = key->next;
    (prev ? prev->next : first) = next;
    (next ? next->prev : last) = prev;
    if (key->indexed) {
        if (next && next->data.point.x == key->data.point.x) {
            index.replace(key, next);
            next->indexed = true;
        } else {
            index.erase(key);
        }
    }
    updateEffectiveRight(prev);
    updateEffectiveLeft(next);
    --count;
    delete key;
    return next;
}

void CVxCubicBezierCurve::clear()
{
    for (SVxCurveKey* key = first; key;) {
        SVxCurveKey* next = key->next;
        delete key;
        key = next;
    }
    first = last = nullptr;
    count = 0;
    index.clear();
}

CVxCubicBezierCurve* VxBezierCurveCreate()
{
    return new (std::nothrow) CVxCubicBezierCurve;
}

CVxCubicBezierCurve* VxBezierCurveCreateFromPoints(const SVxCurvePoint* points, int count)
{
    if (!points || count < 2)
        return nullptr;
    CVxCubicBezierCurve* curve = VxBezierCurveCreate();
    if (!curve)
        return nullptr;
    for (int i = 0; i < count; ++i) {
        const SVxCurvePoint& p = points[i];
        const double reach = i + 1 < count ? (points[i + 1].x - p.x) / 3.0 : (p.x - points[i - 1].x) / 3.0;
        // A key that cannot be added is skipped.
        curve->add(p, { p.x - reach, p.y }, { p.x + reach, p.y });
    }
    return curve;
}

void VxBezierCurveDestroy(CVxCubicBezierCurve* curve)
{
    if (!curve)
        return;
    curve->clear();
    delete curve;
}

void VxBezierCurveClear(CVxCubicBezierCurve* curve)
{
    if (curve)
        curve->clear();
}

int VxBezierCurveCopy(const CVxCubicBezierCurve* source, CVxCubicBezierCurve* destination)
{
    if (!source || !destination)
        return -1;
    if (source == destination)
        return 0;
    destination->clear();
    for (const SVxCurveKey* key = source->first; key; key = key->next) {
        if (!destination->add(key->data.point, key->data.left, key->data.right))
            return -1;
    }
    return 0;
}

SVxCurveKey* VxBezierCurveAddKey(
    CVxCubicBezierCurve* curve, const SVxCurvePoint* point, const SVxCurvePoint* left, const SVxCurvePoint* right)
{
    if (!curve || !point || !left || !right)
        return nullptr;
    return curve->add(*point, *left, *right);
}

SVxCurveKey* VxBezierCurveRemoveKey(CVxCubicBezierCurve* curve, SVxCurveKey* key)
{
    if (!curve || !curve->owns(key))
        return nullptr;
    return curve->remove(key);
}

int VxBezierCurveSetHandles(CVxCubicBezierCurve* curve, SVxCurveKey* key, const SVxCurvePoint* left, bool keepLeftY,
    const SVxCurvePoint* right, bool keepRightY)
{
    if (!curve || !curve->owns(key) || (!left && !right))
        return -1;
    if (left) {
        key->data.left = *left;
        updateEffectiveLeft(key, keepLeftY);
    }
    if (right) {
        key->data.right = *right;
        updateEffectiveRight(key, keepRightY);
    }
    return 0;
}

SVxCurveKey* VxBezierCurveFindKey(CVxCubicBezierCurve* curve, double x)
{
    if (!curve)
        return nullptr;
    // The index holds the first key of each x.
    SVxCurveKey* key = curve->lowerBound(x);
    return key && key->data.point.x == x ? key : nullptr;
}

SVxCurveKey* VxBezierCurveFirstKey(CVxCubicBezierCurve* curve)
{
    return curve ? curve->first : nullptr;
}

SVxCurveKey* VxBezierCurveLastKey(CVxCubicBezierCurve* curve)
{
    return curve ? curve->last : nullptr;
}

SVxCurveKey* VxBezierCurveNextKey(CVxCubicBezierCurve* curve, SVxCurveKey* key)
{
    return curve && curve->owns(key) ? key->next : nullptr;
}

SVxCurveKey* VxBezierCurvePrevKey(CVxCubicBezierCurve* curve, SVxCurveKey* key)
{
    return curve && curve->owns(key) ? key->prev : nullptr;
}

int VxBezierCurveKeyData(const CVxCubicBezierCurve* curve, const SVxCurveKey* key, SVxCurveKeyData* out)
{
    if (!curve || !curve->owns(key) || !out)
        return -1;
    *out = key->data;
    return 0;
}

int VxBezierCurveKeyCount(const CVxCubicBezierCurve* curve)
{
    return curve ? curve->count : 0;
}

double VxBezierCurveValue(const CVxCubicBezierCurve* curve, double x)
{
    return VxBezierCurveValueEx(curve, x, false);
}

double VxBezierCurveValueEx(const CVxCubicBezierCurve* curve, double x, bool extrapolate)
{
    if (!curve || !curve->first)
        return 0.0;
    const SVxCurveKeyData& first = curve->first->data;
    const SVxCurveKeyData& last = curve->last->data;
    if (curve->first == curve->last)
        return first.point.y;
    if (std::isnan(x))
        return x;
    if (x < first.point.x)
        return extrapolate ? extrapolated(first, first.effectiveRight, x) : first.point.y;
    if (x > last.point.x)
        return extrapolate ? extrapolated(last, last.effectiveLeft, x) : last.point.y;
    const SVxCurveKey* above = curve->lowerBound(x);
    if (above->data.point.x == x)
        return above->data.point.y;
    return interiorValue(above->prev, above, x);
}

SVxCurveKey* VxBezierCurveSegmentAt(CVxCubicBezierCurve* curve, double x, double* t)
{
    if (!curve || curve->count < 2)
        return nullptr;
    if (!(x >= curve->first->data.point.x && x <= curve->last->data.point.x))
        return nullptr;
    SVxCurveKey* above = curve->lowerBound(x);
    double parameter = 0.0;
    SVxCurveKey* start = above->prev;
    if (!start) {
        start = above;
    } else if (above->data.point.x == x) {
        parameter = 1.0;
    } else if (!segmentParameter(start->data, above->data, x, parameter)) {
        parameter = x - start->data.point.x <= above->data.point.x - x ? 0.0 : 1.0;
    }
    if (t)
        *t = parameter;
    return start;
}

double VxBezierSegmentValue(const SVxCurveKeyData& a, const SVxCurveKeyData& b, double x)
{
    double t;
    if (segmentParameter(a, b, x, t))
        return VxBezierValue(yCoords(a, b), t);
    return std::fabs(b.point.x - x) <= std::fabs(x - a.point.x) ? b.point.y : a.point.y;
}

namespace {

// What a split adds at x besides copies of the source's keys.
struct SSplitPieces {
    SVxCurvePoint point; // the key at x
    SVxCurvePoint left; // and its handles
    SVxCurvePoint right;
    SVxCurvePoint beforeRight; // the right handle of the key before x
    bool onKey; // x is the x of the key above it, which becomes the split key
    SVxCurvePoint aboveLeft; // otherwise: the left handle of the key above x
};

SVxCurvePoint lerp(const SVxCurvePoint& a, const SVxCurvePoint& b, double t)
{
    return { a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t };
}

bool splitPieces(const SVxCurveKey* before, const SVxCurveKey* above, double x, SSplitPieces& pieces)
{
    const SVxCurveKeyData& a = before->data;
    const SVxCurveKeyData& b = above->data;
    if (b.point.x == x) {
        pieces = { b.point, b.effectiveLeft, b.effectiveRight, a.effectiveRight, true, {} };
        return true;
    }
    double t;
    if (!segmentParameter(a, b, x, t))
        return false;
    // de Casteljau at t.
    const SVxCurvePoint q0 = lerp(a.point, a.effectiveRight, t);
    const SVxCurvePoint q1 = lerp(a.effectiveRight, b.effectiveLeft, t);
    const SVxCurvePoint q2 = lerp(b.effectiveLeft, b.point, t);
    const SVxCurvePoint r0 = lerp(q0, q1, t);
    const SVxCurvePoint r1 = lerp(q1, q2, t);
    pieces = { lerp(r0, r1, t), r0, r1, q0, false, q2 };
    return true;
}

bool addCopy(CVxCubicBezierCurve* curve, const SVxCurveKey* key)
{
    return curve->add(key->data.point, key->data.effectiveLeft, key->data.effectiveRight) != nullptr;
}

bool fillFirstPart(
    CVxCubicBezierCurve* part, const CVxCubicBezierCurve* source, const SVxCurveKey* before, const SSplitPieces& pieces)
{
    for (const SVxCurveKey* key = source->first; key != before; key = key->next) {
        if (!addCopy(part, key))
            return false;
    }
    return part->add(before->data.point, before->data.effectiveLeft, pieces.beforeRight)
        && part->add(pieces.point, pieces.left, pieces.right);
}

bool fillSecondPart(CVxCubicBezierCurve* part, const SVxCurveKey* above, const SSplitPieces& pieces)
{
    if (!part->add(pieces.point, pieces.left, pieces.right))
        return false;
    if (!pieces.onKey && !part->add(above->data.point, pieces.aboveLeft, above->data.effectiveRight))
        return false;
    for (const SVxCurveKey* key = above->next; key; key = key->next) {
        if (!addCopy(part, key))
            return false;
    }
    return true;
}

} // namespace

bool VxBezierCurveSplit(
    const CVxCubicBezierCurve* curve, double x, CVxCubicBezierCurve** first, CVxCubicBezierCurve** second)
{
    if (!curve || !first || !second || curve->count < 2)
        return false;
    if (!(curve->first->data.point.x < x && x < curve->last->data.point.x))
        return false;
    const SVxCurveKey* above = curve->lowerBound(x);
    // The key before x is taken by identity, so that a step just before it stays whole.
    const SVxCurveKey* before = above->prev;
    SSplitPieces pieces;
    if (!splitPieces(before, above, x, pieces))
        return false;

    CVxCubicBezierCurve* firstPart = VxBezierCurveCreate();
    CVxCubicBezierCurve* secondPart = VxBezierCurveCreate();
    if (!firstPart || !secondPart || !fillFirstPart(firstPart, curve, before, pieces)
        || !fillSecondPart(secondPart, above, pieces)) {
        VxBezierCurveDestroy(firstPart);
        VxBezierCurveDestroy(secondPart);
        return false;
    }
    *first = firstPart;
    *second = secondPart;
    return true;
}
