#pragma once

// Test-only: a document type whose entities would expand without bound, for readers that must stop.

#include <string>

// The internal subset of a document with root element root: entity "e0" is leaf, and each of
// "e1" to "e10" ten references to the one before, so that "&e10;" stands for 10^10 copies of leaf.
inline std::string VxTenfoldEntityDoctype(const std::string& root, const std::string& leaf)
{
    std::string doctype = "<!DOCTYPE " + root + " [<!ENTITY e0 '" + leaf + "'>";
    for (int level = 1; level <= 10; ++level) {
        doctype += "<!ENTITY e" + std::to_string(level) + " '";
        for (int i = 0; i < 10; ++i)
            doctype += "&e" + std::to_string(level - 1) + ";";
        doctype += "'>";
    }
    return doctype + "]>";
}
