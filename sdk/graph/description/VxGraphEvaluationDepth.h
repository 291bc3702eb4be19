#pragma once

class CVxGraph;

// How deep the renderer's evaluation of the graph's default output nests: the most effect nodes
// whose inputs are being evaluated at once, walked in the renderer's order (input pins by number,
// each output pin once, a pin met again while it is evaluated giving a null input). 0 when the
// output is a source's pin. Counting stops once the depth passes limit (the answer is then
// limit + 1).
int VxGraphEvaluationDepth(const CVxGraph& graph, int limit);
