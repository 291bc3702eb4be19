#pragma once

#include "CVxString.h"

// An error number with the scope it belongs to, copied by value.
struct SVxSystemError {
    enum Scope {
        NoScope = 0,
        // An errno value of a runtime-library call (chmod and the stream functions).
        CRuntimeScope = 1,
        // An error of the file-system calls that name Windows' in stored records; here they are
        // errno values as well, described by the system's own text.
        WindowsScope = 2,
    };

    // "No error" for NoScope; warns "invalid error scope" and gives "No error" for a scope that
    // is none of the three.
    CVxString toString() const;
    // The text of an errno value, -1 for the current errno: empty for 0, fixed English texts for
    // the common file errors, else the system's text, trimmed.
    static CVxString errnoText(int code);
    // The system's text of an error, -1 for the current errno; "Unknown error 0x%1." with the code
    // in eight hexadecimal digits when the system has no text for it.
    static CVxString windowsText(int code);

    int code = 0;
    int scope = NoScope;
};
