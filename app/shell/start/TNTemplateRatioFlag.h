#pragma once

#include <QString>

// The flag of the template aspect ratio a ratio code names: codes are tried in a fixed order by
// substring, the first hit wins; "16v9" and any code without a hit give 1.
int templateAspectRatioFlag(const QString& ratioCode);
