// Compiles the header alone: it must not lean on anything another header brings in.
#include "quorvi/AdcParamRecord.h"

#include <gtest/gtest.h>

TEST(AdcParamRecord, HeaderOverlaysTypeAndSizeOfEveryRecord)
{
    AdcParamRecord record{};
    record.type5.type = ADC_RECORD_TYPE5;
    record.type5.size = sizeof(AdcParamRecord5);
    EXPECT_EQ(record.header.type, 5);
    EXPECT_EQ(record.header.size, 48);
}
