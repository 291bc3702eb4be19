#pragma once

#include "VxExprNodes_p.h"

#include <vector>

// The steps of CVxStoryboardExpression::Create, in calling order.

struct SVxExprToken {
    enum Kind : int { Identifier = 0, Number = 1, OperatorChar = 2 };
    Kind kind;
    // Byte positions in the text, end exclusive.
    int begin;
    int end;
};

// What a token stands for once the built-in names are known.
struct SVxExprClassifiedToken {
    enum Kind : int { ConstantOperand, BuiltinVariable, NamedVariable, Operator };
    // Operator codes; 4 (unary minus) and 7 (call) come from the context, not from a character.
    enum Code : int {
        Plus = 0,
        Minus = 1,
        Times = 2,
        Over = 3,
        UnaryMinus = 4,
        Open = 5,
        Close = 6,
        Call = 7,
        Comma = 8
    };

    Kind kind = Operator;
    double constant = 0;
    // The built-in variable or function id.
    int id = -1;
    int code = -1;
    CVxByteArray name;
};

// False, with a warning, for a byte that starts no token, a number with two points or an
// identifier of underscores alone.
bool Tokenize(const CVxByteArray& text, std::vector<SVxExprToken>& tokens);
SVxExprClassifiedToken ClassifyToken(const CVxByteArray& text, const SVxExprToken& token);
// The root, or null when the tokens do not form one expression of bounded depth.
std::unique_ptr<CVxStoryboardExpression::ExprNode> Parse(
    CVxStoryboardExpression::ExprTree* tree, const CVxByteArray& text, const std::vector<SVxExprToken>& tokens);
// Replaces every subtree without variables or generators by the constant it evaluates to; true
// when the whole of *slot became constant.
bool FoldConstants(std::unique_ptr<CVxStoryboardExpression::ExprNode>& slot);

// The built-in names, filled once per process (safely against concurrent first use) and only read
// afterwards.
struct SVxExpressionBuiltins {
    std::unordered_map<CVxByteArray, double> constants;
    std::unordered_map<CVxByteArray, int> variables;
    std::unordered_map<CVxByteArray, int> functions;
};
const SVxExpressionBuiltins& RegisterExpressionBuiltins();
