#pragma once

#include <QString>

// The SDK's flag of the aspect ratio a ratio name asks for ("9v16" → 4): the first known ratio
// whose name the text contains; 16:9 (1) for any other text.
int TNTemplateRatioFlag(const QString& ratioName);
