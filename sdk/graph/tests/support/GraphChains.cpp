/*
 * Builds the XML text of a test graph in two strings, nodes and connections, which are filled in
 * one loop and joined at the end.
 */
#include "GraphChains.h"

std::string GraphBlurChain(int count, bool fan)
{
    std::string nodes = R"(<sourceNode id="in" source=":1"/>)";
    std::string connections;
    for (int i = 0; i < count; ++i) {
        nodes += "<effectNode id=\"b" + std::to_string(i) + "\" effectName=\"boxBlur\"/>";
        const std::string self = "b" + std::to_string(i);
        connections += "<connection srcNodePin=\"" + (i ? "b" + std::to_string(i - 1) : std::string("in"))
            + "\" dstNodePin=\"" + self + ":INPUT1\"/>";
        // Stops short of i - 1, which INPUT1 already reads: b3 takes b0 on INPUT2 and b1 on
        // INPUT3.
        for (int earlier = 0; fan && earlier + 1 < i; ++earlier)
            connections += "<connection srcNodePin=\"b" + std::to_string(earlier) + "\" dstNodePin=\"" + self + ":INPUT"
                + std::to_string(earlier + 2) + "\"/>";
    }
    // Needs a count of at least 1, since the output is b(count - 1).
    return "<graph defaultOutputNodePin=\"b" + std::to_string(count - 1) + "\"><nodeTable>" + nodes
        + "</nodeTable><connectionTable>" + connections + "</connectionTable></graph>";
}
