/*
 * Checks which kernels the global tables hold after each kind of initialisation. Reference tables
 * are filled directly by the portable and SSE installers, and the live tables are compared with
 * them entry by entry as raw addresses.
 */
#include "CMnKernels.h"
#include "MnPortableKernels_p.h"
#include "MnSseKernels_p.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A table's entries in order, as addresses.
template <typename Table> std::vector<std::uintptr_t> entriesOf(const Table& table)
{
    // Works only while a table consists of nothing but function pointers of this size; any other
    // member or padding would be compared as if it were an address.
    std::vector<std::uintptr_t> entries(sizeof(Table) / sizeof(std::uintptr_t));
    std::memcpy(entries.data(), &table, sizeof(Table));
    return entries;
}

template <typename Table>
void expectSseEntries(const Table& installed, const Table& portable, const Table& sse, std::size_t keptPortable,
    const char* name)
{
    const std::vector<std::uintptr_t> got = entriesOf(installed);
    const std::vector<std::uintptr_t> portableEntries = entriesOf(portable);
    const std::vector<std::uintptr_t> sseEntries = entriesOf(sse);
    // Each entry must match the SSE reference and also differ from the portable one, so an entry
    // the installer never replaced is caught. The one at keptPortable must equal both.
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i], sseEntries[i]) << name << " entry " << i;
        if (i == keptPortable)
            EXPECT_EQ(got[i], portableEntries[i]) << name << " entry " << i << " stays portable";
        else
            EXPECT_NE(got[i], portableEntries[i]) << name << " entry " << i << " is an SSE kernel";
    }
}

// After start-up every entry holds its SSE kernel but packC8; the test set keeps the portable ones.
TEST(CMnKernelTablesTest, StartUpInstallsTheSseKernelsOverThePortableOnes)
{
    SMnCoreKernels portableFloat;
    fillPortableFloatKernels(portableFloat);
    // Copied before the SSE installer runs, so entries it leaves alone keep their portable address
    // in the reference too.
    SMnCoreKernels sseFloat = portableFloat;
    installSseCoreKernels(sseFloat);
    SMnInt8Kernels portableInt8;
    fillPortableInt8Kernels(portableInt8);
    SMnInt8Kernels sseInt8 = portableInt8;
    installSseInt8Kernels(sseInt8);
    SMnMatrixKernels portableMatrix;
    fillPortableMatrixKernels(portableMatrix);
    SMnMatrixKernels sseMatrix = portableMatrix;
    installSseMatrixKernels(sseMatrix);
    // The largest index possible, which no entry reaches, so every entry of that table must be an
    // SSE kernel.
    const std::size_t none = ~std::size_t(0);
    // Turns a byte offset into an entry index: with 8-byte pointers, offset 40 would be entry 5.
    const std::size_t packC8 = offsetof(SMnCoreKernels, packC8) / sizeof(std::uintptr_t);

    CMnKernels::initTables();
    expectSseEntries(*CMnKernels::floatTable(), portableFloat, sseFloat, packC8, "float");
    expectSseEntries(*CMnKernels::int8Table(), portableInt8, sseInt8, none, "int8");
    expectSseEntries(*CMnKernels::matrixTable(), portableMatrix, sseMatrix, none, "matrix");

    CMnKernels::initTables(CMnKernels::EMnKernelSet::Portable);
    EXPECT_EQ(entriesOf(*CMnKernels::floatTable()), entriesOf(portableFloat));
    EXPECT_EQ(entriesOf(*CMnKernels::int8Table()), entriesOf(portableInt8));
    EXPECT_EQ(entriesOf(*CMnKernels::matrixTable()), entriesOf(portableMatrix));
    // Restores the default tables for the tests that follow in the same process.
    CMnKernels::initTables();
}

} // namespace
