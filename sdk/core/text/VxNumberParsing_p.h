#pragma once

// The byte array's number parsers over terminated Latin-1 text, so that a string parses the
// Latin-1 bytes of its units without making a byte array. ok as the members' own.
long long VxParseLongLong(const char* text, bool* ok, int base);
unsigned long long VxParseULongLong(const char* text, bool* ok, int base);
double VxParseDouble(const char* text, bool* ok);
float VxParseFloat(const char* text, bool* ok);
