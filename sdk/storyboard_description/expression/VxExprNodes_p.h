#pragma once

#include "CVxExprChildren_p.h"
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

// A generator's argument read component by component: a colour's four floats, or a number used
// for each of them.
struct SVxExprComponents {
    static SVxExprComponents ofColor(const SVxColor& color)
    {
        return { { double(color.red), double(color.green), double(color.blue), double(color.alpha) } };
    }
    static SVxExprComponents ofNumber(double number) { return { { number, number, number, number } }; }

    double values[4];
};

// One tree per expression; its nodes read the flags through their back pointer.
class CVxStoryboardExpression::ExprTree {
public:
    explicit ExprTree(int flags)
        : flags(flags)
    {
    }

    // Whether the typed steps (EvaluateNumber and EvaluateColor by each node's value kind) may
    // evaluate the tree in context; false, leaving it to the general steps, when a named variable
    // holds a string. A pure tree (no generator, no step that warns) runs with the kinds of its
    // last typing, and its variables check them as they are read: afterwards TakeKindsChanged
    // says whether the run is void and must be repeated, the tree typed anew. Any other tree is
    // typed against the variables before it runs, since its generators must not draw twice.
    bool PrepareTypedEvaluation(const SVxExprEvalContext& context) { return (pure && m_typed) || TypeFor(context); }
    // Sets the value kinds from the variables' kinds in context and the presence of its built-in
    // map; false when a variable holds a string.
    bool TypeFor(const SVxExprEvalContext& context);
    bool TakeKindsChanged()
    {
        const bool changed = m_kindsChanged;
        m_kindsChanged = false;
        return changed;
    }
    void MarkKindsChanged() { m_kindsChanged = true; }
    // Points every named variable at its entry in context's map, unless that map still shows the
    // token it was resolved under: a read per frame then needs neither hashing nor comparing names.
    // Values may change in place; the entries stay. Call before every evaluation.
    void ResolveNames(const SVxExprEvalContext& context)
    {
        const VxExprNamedVars* map = context.namedVars;
        if (!m_namesResolved || map != m_namesMap || (map && map->token() != m_namesToken))
            ResolveNamesIn(map);
    }

    int flags;
    std::unique_ptr<ExprNode> root;
    // Set by Create on the final tree.
    std::vector<ExprVarNode*> namedVariables;
    bool pure = false;

private:
    void ResolveNamesIn(const VxExprNamedVars* map);

    bool m_typed = false;
    bool m_typedWithBuiltins = false;
    bool m_kindsChanged = false;
    bool m_namesResolved = false;
    const VxExprNamedVars* m_namesMap = nullptr;
    std::uint64_t m_namesToken = 0;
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
    virtual SVxExprValue EvaluateValue(const SVxExprEvalContext& context) = 0;
    // The typed steps: the same steps for a node whose value kind is known, with no kind travelling
    // along. EvaluateNumber serves a numeric node at any time and any other node whose valueKind is
    // Number after PrepareTypedEvaluation; EvaluateColor a node whose valueKind is Color.
    virtual double EvaluateNumber(const SVxExprEvalContext& context) = 0;
    // A number in every component, as the general steps make a colour of it.
    virtual SVxColor EvaluateColor(const SVxExprEvalContext& context)
    {
        const float component = float(EvaluateNumber(context));
        return { component, component, component, component };
    }

    // Whether the node has as many children as its step takes; the step warns and gives 0 otherwise.
    virtual bool ArityFits() const { return true; }

    // Set by VxPrepareTree once the tree is final. Numeric: no named variable below, so the value
    // is a number whatever the caller supplies.
    bool numeric = false;
    bool arityFits = true;
    // What the node gives under the kinds its named variables had when the tree was last typed;
    // always Number for a numeric node. Strings never take the typed steps.
    SVxExprValue::Kind valueKind = SVxExprValue::Number;
    // How many levels the tree below this node has, itself included; set and bounded by the parser.
    int height = 1;

    ExprTree* tree;
    Kind kind;
    CVxExprChildren children;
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
    double EvaluateNumber(const SVxExprEvalContext& context) override { return ReadNumber(context); }
    SVxColor EvaluateColor(const SVxExprEvalContext&) override { return ReadColor(); }
    SVxExprValue EvaluateValue(const SVxExprEvalContext& context) override;

    // The kind of a named variable's value; a missing one is the number 0.
    SVxExprValue::Kind HeldKind() const
    {
        const CVxVariant* variable = m_variable;
        if (!variable)
            return SVxExprValue::Number;
        if (variable->type() == CVxVariant::Color)
            return SVxExprValue::Color;
        return variable->type() == CVxVariant::String ? SVxExprValue::String : SVxExprValue::Number;
    }
    // The typed reads, for the variable's value kind. A named variable holding another kind marks
    // its tree's kinds changed and reads as 0.
    double ReadNumber(const SVxExprEvalContext& context)
    {
        if (builtin)
            return context.builtinVars ? GetExpressionBuiltinVar(*context.builtinVars, id) : 0.0;
        const CVxVariant* variable = m_variable;
        if (!variable)
            return 0.0;
        if (const double* number = variable->doubleIfHeld())
            return *number;
        if (variable->type() == CVxVariant::Color || variable->type() == CVxVariant::String) {
            tree->MarkKindsChanged();
            return 0.0;
        }
        return variable->toDouble();
    }
    SVxColor ReadColor()
    {
        const CVxVariant* variable = m_variable;
        const SVxColor* color = variable ? variable->colorIfHeld() : nullptr;
        if (color)
            return *color;
        tree->MarkKindsChanged();
        return {};
    }
    // ExprTree::ResolveNames sets the named variable's entry in the map of the evaluation under way.
    void SetVariable(const CVxVariant* variable) { m_variable = variable; }

    bool builtin;
    CVxByteArray name;
    int id;

private:
    // Null when the name is absent or there is no map.
    const CVxVariant* m_variable = nullptr;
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
    SVxColor EvaluateColor(const SVxExprEvalContext& context) override;
    // EvaluateColor's step, inline (VxExprOperators_p.h) so that a root operator costs no call.
    SVxColor TypedColor(const SVxExprEvalContext& context);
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
    SVxColor EvaluateColor(const SVxExprEvalContext& context) override;
    SVxExprValue EvaluateValue(const SVxExprEvalContext& context) override;
    bool ArityFits() const override;
    // Whether the step can run in context: the count fits and "wiggle" has the built-in map.
    bool Applies(const SVxExprEvalContext& context) const
    {
        return arityFits && (function != FuncWiggle || context.builtinVars);
    }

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
    SVxColor evaluateRandom(const SVxExprComponents* arguments, int count);
    SVxColor evaluateWiggle(const SVxExprComponents* arguments, const SVxExprEvalContext& context);
    // The typed colour step of "random" and "wiggle", children included.
    SVxColor evaluateGeneratorColor(const SVxExprEvalContext& context);
    float random(double min, double max);
    float Wiggle(double time, double frequency, double amplitude);
};

// Evaluates every child of node in order and keeps the values of the first two; answers the count.
int VxEvaluateChildren(
    CVxStoryboardExpression::ExprNode& node, const SVxExprEvalContext& context, SVxExprValue (&arguments)[2]);

// The number of a node whose value kind is Number; constants and variables are the commonest
// children and need no call. Always inline, here and below: an evaluation costs about what its
// calls and dependent loads cost.
__attribute__((always_inline)) inline double VxEvaluateNumber(
    CVxStoryboardExpression::ExprNode& node, const SVxExprEvalContext& context)
{
    using ExprNode = CVxStoryboardExpression::ExprNode;
    if (node.kind == ExprNode::Constant)
        return static_cast<const CVxStoryboardExpression::ExprConstNode&>(node).value;
    if (node.kind == ExprNode::Variable)
        return static_cast<CVxStoryboardExpression::ExprVarNode&>(node).ReadNumber(context);
    return node.EvaluateNumber(context);
}

// Any typed node's value as a colour: a number, as the general steps convert it, in every
// component. Variables, the commonest colour nodes, need no call.
__attribute__((always_inline)) inline SVxColor VxEvaluateColor(
    CVxStoryboardExpression::ExprNode& node, const SVxExprEvalContext& context)
{
    if (node.valueKind == SVxExprValue::Color) {
        return node.kind == CVxStoryboardExpression::ExprNode::Variable
            ? static_cast<CVxStoryboardExpression::ExprVarNode&>(node).ReadColor()
            : node.EvaluateColor(context);
    }
    const float component = float(VxEvaluateNumber(node, context));
    return { component, component, component, component };
}

// Evaluates every child of a typed node in order by its value kind, for what evaluating does
// (generators, warnings), when the node's own step cannot run.
void VxEvaluateChildrenByKind(CVxStoryboardExpression::ExprNode& node, const SVxExprEvalContext& context);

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
// Sets the tree's named variables and whether it is pure, from its final root.
void VxSurveyTree(CVxStoryboardExpression::ExprTree& tree);

// Logs "Expression: " + text as a warning.
void VxExpressionWarning(const char* text);

// The seed of a generator node: (its address / 4096) modulo 17, 0 read as 1, unless a test put a
// seed source of its own in place (null puts the address rule back). Answers the source it replaces.
using VxExpressionSeedSource = std::int32_t (*)(const void* node);
VxExpressionSeedSource VxSetExpressionSeedSource(VxExpressionSeedSource source);
std::int32_t VxExpressionSeed(const void* node);