#pragma once

// Where and why CVxJsonDocument::fromJson stopped: the byte offset of the cursor at the failure and
// the failure's code; {0, NoError} on success.
struct CVxJsonParseError {
    enum ParseError {
        NoError = 0,
        UnterminatedObject = 1,
        MissingColon = 2,
        UnterminatedArray = 3,
        MissingComma = 4,
        IllegalValue = 5,
        NumberAtEnd = 6,
        IllegalNumber = 7,
        IllegalEscape = 8,
        IllegalUtf8 = 9,
        UnterminatedString = 10,
        MissingValue = 11,
        TooDeeplyNested = 12,
        DocumentTooLarge = 13,
        GarbageAtEnd = 14
    };

    int offset = 0;
    ParseError error = NoError;
};
