// Reads arbitrary text as a caption description with constraints, and as one constraint
// expression list, evaluated over ordinary and degenerate rectangles. What must hold for any input:
// the description comes back unchanged or as a whole well-formed document, and the expressions
// compile only as exactly the parts asked for.
#include "CVxXmlStreamReader.h"
#include "VxCaptionConstraints.h"

#include <cstdint>
#include <cstdlib>

namespace {

// An empty description is written as the declaration alone, which holds no element to read.
bool wellFormed(const CVxString& text)
{
    CVxXmlStreamReader reader(text);
    bool anyElement = false;
    while (!reader.atEnd())
        anyElement = reader.readNext() == CVxXmlStreamReader::StartElement || anyElement;
    return reader.error() == CVxXmlStreamReader::NoError
        || (!anyElement && reader.error() == CVxXmlStreamReader::PrematureEndOfDocumentError);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16))
        return 0;
    const CVxString text = CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const SVxRectF caption { -100, 40, 100, -40 };
    const SVxRectF flat { 5, 5, 5, 5 };
    const CVxString applied = applyCaptionConstraints(text, caption, flat);
    if (!(applied == text) && !wellFormed(applied))
        std::abort();
    for (const int count : { 1, 4 }) {
        VxConstraintExpressions expressions;
        if (parseConstraintExpressions(text, count, expressions)) {
            if (int(expressions.size()) != count)
                std::abort();
            for (const auto& expression : expressions)
                evaluateConstraint(expression.get(), caption, flat);
        }
    }
    return 0;
}
