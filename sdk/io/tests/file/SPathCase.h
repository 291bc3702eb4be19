#pragma once

// One row of a table of path rules: a path and what the rule makes of it.
struct SPathCase {
    const char16_t* path;
    const char16_t* expected;
};
