#pragma once

#include <cstddef>
#include <cstdint>

// The fixed byte substitution of the flagged segments of an asset package container: every byte is
// mapped by itself, so blocks may be cut anywhere. The package reader undoes it with the restore
// function. Safe to call from any thread.
void VxSubstituteAssetPackageBytes(std::uint8_t* data, std::size_t size);
void VxRestoreAssetPackageBytes(std::uint8_t* data, std::size_t size);
