// The bridge finds the project document before main in every program that links it.
#include "CTNProjectDocument.h"

#include <gtest/gtest.h>

namespace {

TEST(TNProjectStartupTest, TheProjectDocumentIsInstalledBeforeMain)
{
    EXPECT_NE(dynamic_cast<const CTNProjectDocument*>(projectDocument()), nullptr);
}

} // namespace
