#pragma once

#include "CVxByteArray.h"
#include "CVxVariant.h"
#include "SVxExprEvalContext.h"

#include <memory>

// An "expr:" value of a storyboard description: the text after the prefix, turned once into a tree
// of nodes with its constant parts folded, and evaluated whenever the value is needed. Values are
// numbers, colours (variant type 13, component by component) and, from named variables only,
// strings. Evaluation never fails: a bad node gives 0 and a warning starting "Expression: ".
//
// May be created on any thread. Evaluation advances the generators of "wiggle" and "random", so one
// expression is evaluated by one thread at a time; different expressions are independent. The
// work is split by topic: tokens (VxExprTokens.cpp), the operator-precedence parse and the folding
// (VxExprParse.cpp), the nodes (VxExprNodes.cpp, VxExprOperators_p.h, VxExprFunctions.cpp,
// VxExprRandom.cpp) and the value kinds that let the typed reads skip the general value
// (VxExprTyping.cpp).
class CVxStoryboardExpression {
public:
    // Bit 0: "random" keeps its first value and "wiggle" its first two draws.
    enum Flag : int { StableRandom = 0x1 };
    // Deeper trees, and deeper parentheses, are refused so that every pass over a tree is bounded.
    static constexpr int kMaxNestingDepth = 256;

    class ExprTree;
    class ExprNode;
    class ExprConstNode;
    class ExprVarNode;
    class ExprOpNode;
    class ExprFuncNode;

    // Null for an empty text and for text that does not tokenise or parse (with a warning).
    static std::unique_ptr<CVxStoryboardExpression> Create(const CVxByteArray& text, int flags);
    ~CVxStoryboardExpression();
    CVxStoryboardExpression(const CVxStoryboardExpression&) = delete;
    CVxStoryboardExpression& operator=(const CVxStoryboardExpression&) = delete;

    // The double 0 for an expression without a tree.
    CVxVariant Evaluate(const SVxExprEvalContext& context);
    // What Evaluate(context).toDouble() and, for a colour value, toColor() answer (a number gives
    // the zero colour), without building the variant: unless a named variable holds a string, the
    // nodes hand each other plain doubles and colours, typed by the kinds the variables hold now.
    double EvaluateNumber(const SVxExprEvalContext& context);
    SVxColor EvaluateColor(const SVxExprEvalContext& context);

    const CVxByteArray& text() const { return m_text; }
    int flags() const { return m_flags; }

private:
    CVxStoryboardExpression(const CVxByteArray& text, int flags, std::unique_ptr<ExprTree> tree);

    CVxByteArray m_text;
    int m_flags;
    std::unique_ptr<ExprTree> m_tree;
};
