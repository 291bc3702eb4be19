/*
 * Converts font weights between two scales by walking a short table of upper bounds, so that
 * nearby weights snap to one step and values beyond either end take the first or last step.
 */
#include "VxFontWeight.h"

#include <iterator>

namespace {

struct SStep {
    int below; // the step applies to weights below this bound
    int result;
};

// The bounds must ascend, because the first one above weight decides.
int stepOf(const SStep* first, const SStep* last, int weight, int top)
{
    for (const SStep* step = first; step != last; ++step) {
        if (weight < step->below)
            return step->result;
    }
    return top;
}

} // namespace

int VxQtWeightToCssWeight(int weight)
{
    static const SStep kSteps[]
        = { { 6, 100 }, { 18, 200 }, { 37, 300 }, { 53, 400 }, { 60, 500 }, { 69, 600 }, { 78, 700 }, { 84, 800 } };
    return stepOf(std::begin(kSteps), std::end(kSteps), weight, 900);
}

int VxCssWeightToQtWeight(int weight)
{
    // A weight on a bound takes the next step: 349 gives 25, 350 gives 50.
    static const SStep kSteps[]
        = { { 150, 0 }, { 250, 12 }, { 350, 25 }, { 450, 50 }, { 550, 57 }, { 650, 63 }, { 750, 75 }, { 850, 81 } };
    return stepOf(std::begin(kSteps), std::end(kSteps), weight, 87);
}
