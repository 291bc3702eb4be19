/*
 * Splices quoted includes into GLSL source line by line, one level deep. Each line is tested for a
 * directive; a name found is looked up in the folders in order, and the file's text is checked for
 * further includes before it is appended whole. Files are reached only through the caller's
 * readFile.
 */
#include "GlslIncludes.h"

#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

constexpr const char kDirective[] = "#include";

// The quoted name of an include line, or empty when the line is no include.
std::string includedName(const std::string& line)
{
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, sizeof(kDirective) - 1, kDirective) != 0)
        return {};
    // For `#include "a.glsl"` the quotes stand at 9 and 16, so the name is the 6 characters from
    // 10.
    const std::size_t open = line.find('"', start);
    const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    // A missing first quote carries npos into close, so one test covers both quotes. An empty name
    // must throw here, since callers take an empty result for an ordinary line.
    if (close == std::string::npos || close == open + 1)
        throw std::runtime_error("malformed include: " + line);
    const std::string name = line.substr(open + 1, close - open - 1);
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        throw std::runtime_error("includes name a file, not a path: " + line);
    return name;
}

std::string readIncluded(const std::string& name, const std::vector<std::string>& folders,
    const std::function<std::optional<std::string>(const std::string&)>& readFile)
{
    for (const std::string& folder : folders) {
        // An empty folder uses the bare name; joining it would give "/name", a path from the root.
        std::optional<std::string> text = readFile(folder.empty() ? name : folder + "/" + name);
        if (text)
            return std::move(*text);
    }
    throw std::runtime_error("no include folder holds " + name);
}

} // namespace

std::string ExpandGlslIncludes(const std::string& source, const std::vector<std::string>& folders,
    const std::function<std::optional<std::string>(const std::string&)>& readFile)
{
    std::istringstream lines(source);
    std::string out;
    std::string line;
    while (std::getline(lines, line)) {
        const std::string name = includedName(line);
        if (name.empty()) {
            out += line + '\n';
            continue;
        }
        const std::string included = readIncluded(name, folders, readFile);
        std::istringstream inner(included);
        std::string innerLine;
        while (std::getline(inner, innerLine)) {
            if (!includedName(innerLine).empty())
                throw std::runtime_error(name + ": included files may not include others");
        }
        out += included;
        // Without this newline the next source line would join the last included one.
        if (!included.empty() && included.back() != '\n')
            out += '\n';
    }
    return out;
}
