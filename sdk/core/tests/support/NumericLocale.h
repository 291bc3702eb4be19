#pragma once

// The numeric conventions a test runs under: the C ones, or German ones with ',' as the decimal
// separator, so that no reading or writing of numbers depends on the process's locale.
enum class ENumericLocale { C, German };

// Switches LC_NUMERIC (building the German locale once per process); the test fails when the
// locale cannot be made. C puts the standard conventions back.
void UseNumericLocale(ENumericLocale locale);
const char* NumericLocaleName(ENumericLocale locale);
