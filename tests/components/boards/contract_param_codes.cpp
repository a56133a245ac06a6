// Compiles the header alone: it must not lean on anything another header brings in.
#include "quorvi/AdcParamCodes.h"

#include <gtest/gtest.h>

TEST(AdcParamCodes, CodesThatMustAnswerExactlyOneKeepTheirValues) {
    EXPECT_EQ(ADCP_VERSION1, 2001);
    EXPECT_EQ(ADCP_VERSION4, 2004);
    EXPECT_EQ(ADCP_USB_SPEED, 3100);
    EXPECT_EQ(ADCP_SERIAL_NUMBER, 0x5A5A0008);
    EXPECT_EQ(ADCP_DIFFERENTIAL, 1004);
}
