#pragma once

// The terminals of the XML reader's grammar, as named in its syntax-error messages.

#include "CVxString.h"

#include <initializer_list>

// An input item: a UTF-16 unit, with kXmlLetterItem set when it must be read as text whatever it is
// (the units of character references and of literal entities); kXmlEndOfInput when nothing is left.
constexpr int kXmlEndOfInput = -1;
constexpr int kXmlLetterItem = 0x10000;

enum class EVxXmlToken {
    EndOfInput = 0,
    NoToken = 1,
    Space = 2,
    LeftAngle = 3,
    RightAngle = 4,
    Ampersand = 5,
    Hash = 6,
    Quote = 7,
    DoubleQuote = 8,
    LeftBracket = 9,
    RightBracket = 10,
    LeftParen = 11,
    RightParen = 12,
    Pipe = 13,
    Equals = 14,
    Percent = 15,
    Slash = 16,
    Colon = 17,
    Semicolon = 18,
    Comma = 19,
    Dash = 20,
    Plus = 21,
    Star = 22,
    Dot = 23,
    QuestionMark = 24,
    Bang = 25,
    Letter = 26,
    Digit = 27,
    CDataStart = 28,
    Doctype = 29,
    Element = 30,
    Attlist = 31,
    Entity = 32,
    Notation = 33,
    System = 34,
    Public = 35,
    NData = 36,
    Required = 37,
    Implied = 38,
    Fixed = 39,
    Empty = 40,
    Any = 41,
    PCData = 42,
    Error = 43,
    CData = 47,
    Version = 55,
};

// The terminal an input item is read as (kXmlEndOfInput included).
EVxXmlToken VxXmlTokenOf(int item);
// "Expected 'a', 'b', or 'c', but got 'x'." for one to three expected terminals (in terminal
// order), otherwise "Unexpected 'x'.".
CVxString VxXmlSyntaxErrorMessage(std::initializer_list<EVxXmlToken> expected, EVxXmlToken got);
