#pragma once

#include <functional>

class CVxXmlStreamReader;

// Walks the children of the element whose start tag the reader stands on, up to that element's end
// tag. Each child's start tag goes to visit, which must consume the child whole (skip it or read
// it to its end tag) and answers whether to go on; the walk also ends at the end of the input.
void VxForEachChildElement(CVxXmlStreamReader& reader, const std::function<bool()>& visit);
