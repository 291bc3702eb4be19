#pragma once

// Where the project name sits in the title bar, in the bar's coordinates.
struct TNNamePlace {
    int left = 0;
    int width = 0;
};

// The name is centred under the window's middle when it fits there between its neighbours (the
// free span from freeLeft to freeRight); else it moves towards the middle of the span as far as it
// must, and it is cut to the span when even the span is too narrow.
TNNamePlace projectNamePlace(int middle, int nameWidth, int freeLeft, int freeRight);
