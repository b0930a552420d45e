#include "U_Chiffre.h"

#include <gtest/gtest.h>

TEST(GrossSchreiben, ChangesOnlyAsciiLowercase)
{
    EXPECT_EQ(GrossSchreiben("abc xyz ÄäöÜß{}`@[0"), "ABC XYZ ÄäöÜß{}`@[0");
}
