#pragma once

#include "CVxAppFxDesc.h"

#include <cstdint>
#include <memory>
#include <vector>

// One row of a declaration table as the effect's documentation writes it. kind is the definition
// in words: "float 0.5 [0, 1]", "int 0 [0, 5]", "bool true", "string", "colour (0, 0, 0, 1)",
// "pos2D (0, 0)", "object" or "menu"; a menu names its items joined by '|', its default item and,
// where they differ from the items, their labels joined the same way.
struct SVxExpectedAppFxParam {
    const char* name;
    std::int32_t id;
    const char* kind;
    const char* menuItems = nullptr;
    const char* menuDefault = nullptr;
    const char* menuLabels = nullptr;
};

// One preset as the documentation writes it: a string's text, or a float's, an integer's, a
// boolean's or a menu's value.
struct SVxExpectedAppFxPreset {
    std::int32_t id;
    std::int32_t type;
    const char* text;
    double number;
    bool aspectRatioPath;
};

// Everything one effect is documented to declare.
struct SVxExpectedAppFxEffect {
    const char* displayName;
    bool video;
    bool transition;
    std::vector<SVxExpectedAppFxPreset> presets;
    std::vector<SVxExpectedAppFxParam> params;
};

// Creates the effect through its registry and checks its presets in order, every row against the
// descriptor's tables, that it publishes nothing besides the rows and the common parameters, and
// its video and transition answers.
void VxExpectAppFxDeclarations(const SVxExpectedAppFxEffect& effect);

// The descriptor the video registry makes for this name; a failed expectation when there is none.
std::unique_ptr<CVxAppFxDesc> VxCreateAppFxDescForTest(const char* displayName);
