#pragma once

// An effect input named ":N" with N from 1 to 32 refers to input N - 1.
bool VxParseInputReference(const char* text, int* index);
