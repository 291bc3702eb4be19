/*
 * Cuts the expression text into tokens and works out what each one stands for. Tokenize records
 * only kinds and byte positions, so ClassifyToken must be given the same text to read the bytes
 * back. Names are looked up in one table of built-ins, created on first use, and a name not found
 * there becomes a named variable. Whether the tokens form an expression is not checked here.
 */
#include "VxExprParse_p.h"

#include "CVxMessageLogger.h"

namespace {

// The C character classes, spelled out so that no locale changes them.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isOperatorChar(char c)
{
    return c == '(' || c == ')' || c == '*' || c == '+' || c == ',' || c == '-' || c == '/';
}

// The byte at begin has already been accepted as a letter or underscore, so digits are allowed
// from the second byte on.
int scanIdentifier(const char* text, int size, int begin)
{
    int end = begin + 1;
    while (end < size && (isLetter(text[end]) || isDigit(text[end]) || text[end] == '_'))
        ++end;
    return end;
}

// -1 for a second decimal point.
int scanNumber(const char* text, int size, int begin)
{
    // Neither signs nor exponents belong to a number. "-3" is an operator and a number, and "1e5"
    // is the number 1 followed by the identifier e5, which the parser rejects as two operands.
    bool point = false;
    int end = begin;
    for (; end < size && (isDigit(text[end]) || text[end] == '.'); ++end) {
        if (text[end] != '.')
            continue;
        if (point)
            return -1;
        point = true;
    }
    return end;
}

bool onlyUnderscores(const char* text, int begin, int end)
{
    for (int i = begin; i < end; ++i) {
        if (text[i] != '_')
            return false;
    }
    return true;
}

SVxExprClassifiedToken::Code operatorCode(char c)
{
    switch (c) {
    case '+':
        return SVxExprClassifiedToken::Plus;
    case '-':
        return SVxExprClassifiedToken::Minus;
    case '*':
        return SVxExprClassifiedToken::Times;
    case '/':
        return SVxExprClassifiedToken::Over;
    case '(':
        return SVxExprClassifiedToken::Open;
    case ')':
        return SVxExprClassifiedToken::Close;
    // Reached only by the comma, as long as isOperatorChar admits no other character. One added
    // there needs its own case here, or it would be read as a comma.
    default:
        return SVxExprClassifiedToken::Comma;
    }
}

} // namespace

// Appends to tokens without clearing it, and on failure leaves the tokens found so far. "sin(2)"
// gives an identifier at 0 to 3, an operator at 3 to 4, a number at 4 to 5 and an operator at 5 to
// 6.
bool Tokenize(const CVxByteArray& text, std::vector<SVxExprToken>& tokens)
{
    const char* data = text.constData();
    const int size = text.size();
    // Each branch moves i forward by at least one byte or returns, so the loop ends.
    for (int i = 0; i < size;) {
        const char c = data[i];
        if (isSpace(c)) {
            ++i;
            continue;
        }
        if (isLetter(c) || c == '_') {
            const int end = scanIdentifier(data, size, i);
            if (onlyUnderscores(data, i, end)) {
                VxExpressionWarning("Identifier with only underscore is illegal!");
                return false;
            }
            tokens.push_back({ SVxExprToken::Identifier, i, end });
            i = end;
            continue;
        }
        if (isDigit(c) || c == '.') {
            const int end = scanNumber(data, size, i);
            if (end < 0) {
                VxExpressionWarning("Found more than one decimal point in a number!");
                return false;
            }
            tokens.push_back({ SVxExprToken::Number, i, end });
            i = end;
            continue;
        }
        if (!isOperatorChar(c)) {
            CVxMessageLogger().warning("Expression: Invalid character %c", c);
            return false;
        }
        tokens.push_back({ SVxExprToken::OperatorChar, i, i + 1 });
        ++i;
    }
    return true;
}

SVxExprClassifiedToken ClassifyToken(const CVxByteArray& text, const SVxExprToken& token)
{
    const CVxByteArray part = text.mid(token.begin, token.end - token.begin);
    SVxExprClassifiedToken classified;
    if (token.kind == SVxExprToken::OperatorChar) {
        // The kind is already Operator by default, and the same holds for the function names
        // below.
        classified.code = operatorCode(part.at(0));
        return classified;
    }
    if (token.kind == SVxExprToken::Number) {
        classified.kind = SVxExprClassifiedToken::ConstantOperand;
        // A lone "." is no number and reads as 0.
        classified.constant = part.toDouble();
        return classified;
    }
    const SVxExpressionBuiltins& builtins = RegisterExpressionBuiltins();
    // Constants are searched before variables, and variables before functions, so a name added to
    // two tables would be found in the earlier one.
    if (const auto constant = builtins.constants.find(part); constant != builtins.constants.end()) {
        classified.kind = SVxExprClassifiedToken::ConstantOperand;
        classified.constant = constant->second;
        return classified;
    }
    if (const auto variable = builtins.variables.find(part); variable != builtins.variables.end()) {
        classified.kind = SVxExprClassifiedToken::BuiltinVariable;
        classified.id = variable->second;
        return classified;
    }
    if (const auto function = builtins.functions.find(part); function != builtins.functions.end()) {
        // A call travels as an operator so that the parser stacks it below its parenthesis. No
        // check is made here that a parenthesis follows.
        classified.code = SVxExprClassifiedToken::Call;
        classified.id = function->second;
        return classified;
    }
    // An unknown name is no error at this stage; the name is kept for the variable node the parser
    // creates.
    classified.kind = SVxExprClassifiedToken::NamedVariable;
    classified.name = part;
    return classified;
}

const SVxExpressionBuiltins& RegisterExpressionBuiltins()
{
    using Node = CVxStoryboardExpression::ExprFuncNode;
    static const SVxExpressionBuiltins builtins = [] {
        SVxExpressionBuiltins made;
        made.constants = { { CVxByteArray("C_PI"), 3.141592653589793 }, { CVxByteArray("C_E"), 2.718281828459045 } };
        made.variables = { { CVxByteArray("TIME"), VxExprVarTime },
            { CVxByteArray("TIMELINE_AR"), VxExprVarTimelineAspectRatio } };
        // A function's id is its position in this list, from 0 for sin to 17 for random, and the
        // parser casts it straight to ExprFuncNode::Function. The order must therefore match that
        // enum, and kFunctionCount the number of names: a larger count would leave null pointers
        // for the loop to read.
        const char* const names[Node::kFunctionCount] = { "sin", "cos", "tan", "degreesToRadians", "radiansToDegrees",
            "exp", "log", "pow", "sqrt", "floor", "ceil", "round", "trunc", "mod", "min", "max", "wiggle", "random" };
        for (int id = 0; id < Node::kFunctionCount; ++id)
            made.functions.emplace(CVxByteArray(names[id]), id);
        return made;
    }();
    return builtins;
}
