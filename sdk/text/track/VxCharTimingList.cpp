/*
 * Finds the place of a time in a character timing list by walking its pairs until one ends after
 * the time, then interpolating from the end of the pair before.
 */
#include "VxCharTimingList.h"

#include "CVxStringList.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Every part a base-10 integer; an unreadable one is 0.
std::vector<long long> parseNumbers(const CVxString& text)
{
    std::vector<long long> numbers;
    for (const CVxString& part : text.split(CVxLatin1String(","))) {
        bool ok = false;
        const long long value = part.toLongLong(&ok, 10);
        numbers.push_back(ok ? value : 0);
    }
    return numbers;
}

} // namespace

bool ParseCharTimingList(double time, const CVxString& text, int& unit, double& fraction)
{
    if (text.isEmpty())
        return false;
    const std::vector<long long> numbers = parseNumbers(text);
    const std::size_t pairs = numbers.size() / 2;
    if (pairs == 0)
        return false;
    double x = time;
    if (numbers[0] < 0) {
        const double leadIn = std::fabs(double(numbers[1]));
        // A lead-in of no length leads nowhere.
        if (x < leadIn && leadIn > 0) {
            unit = -1;
            // Runs from 0.5 to 1 over the lead-in: 100 ms into 500 gives 0.6.
            fraction = x / (2 * leadIn) + 0.5;
            return true;
        }
        x -= leadIn;
    }
    double done = -1;
    double doneTime = 0;
    double f = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        const double u = double(numbers[2 * i]);
        const double w = double(numbers[2 * i + 1]);
        if (u < done)
            continue;
        // A jump of two units or more shares its time evenly among them: for 0,200,4,1000 at 500,
        // f is 300 / (800 / 4) = 1.5, so unit is 1 and fraction 0.5.
        if (x < w) {
            if (w - doneTime <= 0)
                f = 0;
            else if (u - done < 2)
                f = (x - doneTime) / (w - doneTime);
            else
                f = (x - doneTime) / ((w - doneTime) / (u - done));
            break;
        }
        done = u;
        doneTime = w;
    }
    // Past the last pair f is still 0, which leaves the last accepted unit.
    const double position = std::floor(done + f);
    // Converting an out-of-range double to int is undefined, hence the clamp.
    unit = position >= double(INT_MAX) ? INT_MAX : position <= double(INT_MIN) ? INT_MIN : int(position);
    fraction = f - std::trunc(f);
    return true;
}
