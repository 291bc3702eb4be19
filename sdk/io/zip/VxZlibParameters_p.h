#pragma once

#include <zlib.h>

// The zlib settings of every raw deflate stream in the SDK: zip entries and the compression
// streams. Negative window bits mean raw data, without a zlib or gzip header.
namespace VxZlib {

constexpr int kRawWindowBits = -15;
constexpr int kDeflateLevel = Z_DEFAULT_COMPRESSION;
constexpr int kDeflateMemoryLevel = 8;
constexpr int kDeflateStrategy = Z_DEFAULT_STRATEGY;

// Results after which a stream may go on: Z_BUF_ERROR only says that no progress was possible.
constexpr bool canContinue(int result)
{
    return result == Z_OK || result == Z_BUF_ERROR;
}

} // namespace VxZlib
