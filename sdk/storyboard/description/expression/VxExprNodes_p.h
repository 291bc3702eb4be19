#pragma once

#include "CVxStoryboardExpression.h"
#include "SVxColor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The value a node hands to its parent: a number, a colour or a string. Unlike a CVxVariant it
// keeps a colour in place, so that evaluating a tree allocates nothing for numbers and colours.
struct SVxExprValue {
    enum Kind : unsigned char { Number, Color, String };

    SVxExprValue()
        : number(0)
    {
    }

    static SVxExprValue ofNumber(double number)
    {
        SVxExprValue value;
        value.number = number;
        return value;
    }
    static SVxExprValue ofColor(const SVxColor& color)
    {
        SVxExprValue value;
        value.kind = Color;
        value.color = color;
        return value;
    }
    static SVxExprValue ofString(const CVxString& string)
    {
        SVxExprValue value;
        value.kind = String;
        value.string = string;
        return value;
    }
    // A named variable: strings and colours as they are, anything else as its double.
    static SVxExprValue ofVariable(const CVxVariant& variable);

    // A string is parsed (0 when it is no number); a colour gives 0.
    double toDouble() const;
    // A colour as it is; any other value repeated in every component.
    SVxColor toColor() const;
    CVxVariant toVariant() const;

    Kind kind = Number;
    // The kind tells which one holds the value.
    union {
        double number;
        SVxColor color;
    };
    std::optional<CVxString> string;
};

// One tree per expression; its nodes read the flags through their back pointer.
class CVxStoryboardExpression::ExprTree {
public:
    explicit ExprTree(int flags)
        : flags(flags)
    {
    }

    int flags;
    std::unique_ptr<ExprNode> root;
};

class CVxStoryboardExpression::ExprNode {
public:
    enum Kind : int { Constant = 0, Variable = 1, Operator = 2, Function = 3 };

    ExprNode(ExprTree* tree, Kind kind)
        : tree(tree)
        , kind(kind)
    {
    }
    virtual ~ExprNode() = default;

    // The children first, left to right, then the node's own step.
    SVxExprValue Evaluate(const SVxExprEvalContext& context)
    {
        return numeric ? SVxExprValue::ofNumber(EvaluateNumber(context)) : EvaluateValue(context);
    }
    // The same steps over doubles, for a numeric node only: numbers need no kind to travel with.
    virtual double EvaluateNumber(const SVxExprEvalContext& context) = 0;
    virtual SVxExprValue EvaluateValue(const SVxExprEvalContext& context) = 0;

    // Whether the node has as many children as its step takes; the step warns and gives 0 otherwise.
    virtual bool ArityFits() const { return true; }

    // Set by VxPrepareTree once the tree is final. Numeric: no named variable below, so the value
    // is a number whatever the caller supplies.
    bool numeric = false;
    bool arityFits = true;
    // How many levels the tree below this node has, itself included; set and bounded by the parser.
    int height = 1;

    ExprTree* tree;
    Kind kind;
    std::vector<std::unique_ptr<ExprNode>> children;
};

class CVxStoryboardExpression::ExprConstNode final : public ExprNode {
public:
    ExprConstNode(ExprTree* tree, double value)
        : ExprNode(tree, Constant)
        , value(value)
    {
        numeric = true;
    }
    double EvaluateNumber(const SVxExprEvalContext& context) override;
    SVxExprValue EvaluateValue(const SVxExprEvalContext& context) override;

    double value;
};

class CVxStoryboardExpression::ExprVarNode final : public ExprNode {
public:
    // A built-in variable by id, or a named one (id -1).
    ExprVarNode(ExprTree* tree, int id, const CVxByteArray& name)
        : ExprNode(tree, Variable)
        , builtin(id != VxExprVarUnknown)
        , name(name)
        , id(id)
    {
    }
    double EvaluateNumber(const SVxExprEvalContext& context) override;
    SVxExprValue EvaluateValue(const SVxExprEvalContext& context) override;

    bool builtin;
    CVxByteArray name;
    int id;

private:
    const CVxVariant* findNamed(const VxExprNamedVars& map);

    // What name found in the map last read (null when absent), good while that map shows the same
    // token: a read per frame then needs neither hashing nor comparing names.
    const VxExprNamedVars* m_lookupMap = nullptr;
    std::uint64_t m_lookupToken = 0;
    const CVxVariant* m_lookupValue = nullptr;
};

class CVxStoryboardExpression::ExprOpNode final : public ExprNode {
public:
    enum Operator : int { Negate = 0, Add = 1, Subtract = 2, Multiply = 3, Divide = 4 };

    ExprOpNode(ExprTree* tree, Operator op)
        : ExprNode(tree, ExprNode::Operator)
        , op(op)
    {
    }
    double EvaluateNumber(const SVxExprEvalContext& context) override;
    SVxExprValue EvaluateValue(const SVxExprEvalContext& context) override;
    bool ArityFits() const override { return int(children.size()) == (op == Negate ? 1 : 2); }

    Operator op;
};

class CVxStoryboardExpression::ExprFuncNode final : public ExprNode {
public:
    // Function ids, in the order of the built-in table.
    enum Function : int {
        FuncSin,
        FuncCos,
        FuncTan,
        FuncDegreesToRadians,
        FuncRadiansToDegrees,
        FuncExp,
        FuncLog,
        FuncPow,
        FuncSqrt,
        FuncFloor,
        FuncCeil,
        FuncRound,
        FuncTrunc,
        FuncMod,
        FuncMin,
        FuncMax,
        FuncWiggle,
        FuncRandom,
    };
    static constexpr int kFunctionCount = FuncRandom + 1;

    struct RandomContext {
        virtual ~RandomContext() = default;
        std::int32_t state = 1;
        // The last value drawn in [0, 1]; -1 until the first draw.
        float last = -1;
    };
    struct WiggleContext {
        virtual ~WiggleContext() = default;
        std::int32_t state = 1;
        double lastFrequency = 0;
        double lastAmplitude = 0;
        std::int64_t segmentIndex = 0;
        double segmentStart = 0;
        double segmentEnd = 0;
        float r1 = -1;
        float r2 = -1;
    };

    // The generators of "wiggle" and "random" are seeded here, from the node.
    ExprFuncNode(ExprTree* tree, Function function);
    double EvaluateNumber(const SVxExprEvalContext& context) override;
    SVxExprValue EvaluateValue(const SVxExprEvalContext& context) override;
    bool ArityFits() const override;

    Function function;
    std::unique_ptr<WiggleContext> wiggleContext;
    std::unique_ptr<RandomContext> randomContext;

    // The next value of the minimal standard generator in [0, 1], advancing state.
    static float NextRandom(std::int32_t& state);

private:
    // Over the first two arguments; the count is checked before.
    SVxExprValue evaluateRandom(const SVxExprValue* arguments, int count);
    SVxExprValue evaluateWiggle(const SVxExprValue* arguments, const SVxExprEvalContext& context);
    double evaluateRandom(const double* arguments, int count);
    double evaluateWiggle(const double* arguments, const SVxExprEvalContext& context);
    float random(double min, double max);
    float Wiggle(double time, double frequency, double amplitude);
};

// Evaluates every child of node in order and keeps the values of the first two; answers the count.
int VxEvaluateChildren(
    CVxStoryboardExpression::ExprNode& node, const SVxExprEvalContext& context, SVxExprValue (&arguments)[2]);

// A numeric node's number; constants are the commonest children and need no call.
inline double VxEvaluateNumber(CVxStoryboardExpression::ExprNode& node, const SVxExprEvalContext& context)
{
    return node.kind == CVxStoryboardExpression::ExprNode::Constant
        ? static_cast<const CVxStoryboardExpression::ExprConstNode&>(node).value
        : node.EvaluateNumber(context);
}

// The same as VxEvaluateChildren over numeric children, as doubles.
inline int VxEvaluateChildNumbers(
    CVxStoryboardExpression::ExprNode& node, const SVxExprEvalContext& context, double (&arguments)[2])
{
    const int count = int(node.children.size());
    for (int i = 0; i < count; ++i) {
        const double value = VxEvaluateNumber(*node.children[std::size_t(i)], context);
        if (i < 2)
            arguments[i] = value;
    }
    return count;
}

// Sets numeric and arityFits on node and below; answers numeric for node.
bool VxPrepareTree(CVxStoryboardExpression::ExprNode& node);

// Logs "Expression: " + text as a warning.
void VxExpressionWarning(const char* text);

// The seed of a generator node: (its address / 4096) modulo 17, 0 read as 1, unless a test put a
// seed source of its own in place (null puts the address rule back). Answers the source it replaces.
using VxExpressionSeedSource = std::int32_t (*)(const void* node);
VxExpressionSeedSource VxSetExpressionSeedSource(VxExpressionSeedSource source);
std::int32_t VxExpressionSeed(const void* node);