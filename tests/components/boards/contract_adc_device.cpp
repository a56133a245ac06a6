// Compiles the header alone, and checks that each operation sits in its slot: a driver
// built elsewhere is called through the table by position.
#include "quorvi/IADCDevice.h"

#include <gtest/gtest.h>

namespace {

// Each override returns its own slot number, so calling a table entry reveals which operation sits
// at that position.
class SlotNumbers final : public IADCDevice {
public:
    int Unused0() override { return 0; }
    int Release() override { return 1; }
    int Setup(int, int, std::uint32_t, const DriverNotifyRecord*) override { return 2; }
    int Test() override { return 3; }
    int Init(int, AdcParamRecord*, void*) override { return 4; }
    int Start() override { return 5; }
    int Stop() override { return 6; }
    int GetData(int, std::int16_t*, int, void*) override { return 7; }
    int Unused8() override { return 8; }
    int Param(int, void*) override { return 9; }
    int Unused10() override { return 10; }
    int ArmInterrupt() override { return 11; }
};

// Reads the object's first word as the address of its function table and casts entry slot to the
// given function type; the object is then passed as the first argument.
template <typename Function> Function SlotOf(IADCDevice* object, int slot)
{
    void** table = *reinterpret_cast<void***>(object);
    return reinterpret_cast<Function>(table[slot]);
}

}  // namespace

TEST(IADCDevice, OperationsSitInTheirSlots)
{
    SlotNumbers device;
    IADCDevice* object = &device;
    using NoArguments = int (*)(IADCDevice*);
    // Slots taking only the object: slot 5 returns 5 only if Start sits there.
    for (int slot : {0, 1, 3, 5, 6, 8, 10, 11})
        EXPECT_EQ(SlotOf<NoArguments>(object, slot)(object), slot);
    // Slots with arguments are called through their own signatures, so arguments arrive where a
    // driver would put them.
    EXPECT_EQ((SlotOf<int (*)(IADCDevice*, int, int, std::uint32_t, const DriverNotifyRecord*)>(object, 2)(object, 0, 0,
                                                                                                           0, nullptr)),
              2);
    EXPECT_EQ((SlotOf<int (*)(IADCDevice*, int, AdcParamRecord*, void*)>(object, 4)(object, 0, nullptr, nullptr)), 4);
    EXPECT_EQ((SlotOf<int (*)(IADCDevice*, int, std::int16_t*, int, void*)>(object, 7)(object, 0, nullptr, 0, nullptr)),
              7);
    EXPECT_EQ((SlotOf<int (*)(IADCDevice*, int, void*)>(object, 9)(object, 0, nullptr)), 9);
}

TEST(IADCDevice, NotifyRecordCarriesTheReadyMessage)
{
    // The aggregate's middle member is message; it must carry the fixed value 0x464.
    DriverNotifyRecord notify{nullptr, WM_DATA_READY, 0};
    EXPECT_EQ(notify.message, 0x464u);
}
