#pragma once

#include <functional>
#include <string>

// Replaces each line `#include "name"` of a GLSL source with the text of that file, read through
// readFile from the source's own folder, so that stages can share functions. Included files may not
// include others. Throws std::runtime_error for a malformed directive or a nested include.
std::string ExpandGlslIncludes(const std::string& source, const std::string& folder,
    const std::function<std::string(const std::string&)>& readFile);
