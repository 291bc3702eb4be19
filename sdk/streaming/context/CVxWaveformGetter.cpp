#include "CVxWaveformGetter.h"

CVxWaveformGetter::~CVxWaveformGetter() = default;
