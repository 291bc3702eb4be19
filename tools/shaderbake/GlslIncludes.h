#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Replaces each line `#include "name"` of a GLSL source with the text of that file, taken from the
// first of folders that holds it, so that stages can share functions. readFile gives nothing for a
// path it cannot read. Included files may not include others. Throws std::runtime_error for a
// malformed directive, a nested include or a name no folder holds.
std::string ExpandGlslIncludes(const std::string& source, const std::vector<std::string>& folders,
    const std::function<std::optional<std::string>(const std::string&)>& readFile);
