#pragma once

#include "CVxStoryboardParamSet.h"

#include <memory>
#include <string>

class CVxStoryboardDescParser;
class CVxStoryboardDescription;
class CVxStoryboardParamRegistry;

// Reads the first "effect" element of a document into a new parameter set.
std::unique_ptr<CVxStoryboardParamSet> ReadEffect(
    CVxStoryboardParamRegistry& registry, const std::string& document, double ownerDuration = 10000);

// The set of one effect element of that name holding the given children.
std::unique_ptr<CVxStoryboardParamSet> ReadEffect(CVxStoryboardParamRegistry& registry, const char* effectName,
    const std::string& children, double ownerDuration = 10000);

// A file of tests/data.
std::string ReadTestData(const char* name);

// The first "storyboard" element of a document read by the parser with the parse flags; null when
// the document has none.
std::unique_ptr<CVxStoryboardDescription> ReadDescription(
    CVxStoryboardDescParser& parser, const std::string& document, int flags = 0);
