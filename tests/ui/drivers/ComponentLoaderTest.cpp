// Finding component libraries through the registry and probing the registered boards.
#include "tests/support/controls.h"
#include "tests/ui/drivers/DriverFixture.h"

#include "engine/Components.h"

#include <algorithm>
#include <filesystem>

namespace {

// Plain fixture for tests that write their own registry entries and call the loader functions
// directly or through a window.
class ComponentLoaderTest : public DriverFixture { };

// One probe case: a non-empty preset names a built simulated board whose library path is
// registered; otherwise pathValue is written as the value line as it stands.
struct ProbeCase {
    const char* label;
    std::string preset;  // a built simulated board, or empty for pathValue
    std::string pathValue;
    // Result of probing index 0: 1 for a usable board, -1 when the library or its factory cannot
    // be had, and -2 to -4 for the capability word, the family bits and the IRQ list.
    int expected;
};

class CheckDeviceTest : public DriverFixture, public testing::WithParamInterface<ProbeCase> { };

std::string TestLibraryPathValue(const std::string& name)
{
    return "\"path\"=\"" + std::string(QUORVI_TEST_LIB_DIR) + "/libquorvi_test_" + name + ".so\"";
}

TEST_P(CheckDeviceTest, ProbesOneRegisteredBoardAndLeavesTheSlotEmpty)
{
    const ProbeCase& probe = GetParam();
    // A raw pathValue registers lines no preset gives, such as a dword or a 301-character path.
    const std::string value = probe.preset.empty() ? probe.pathValue : PathValue(BoardLibraryPath(probe.preset));
    // This is the only subkey under Drivers\1.0: index 0 finds it and index 1 finds nothing.
    AddKey("Drivers\\1.0\\Board", {value});
    MakeWindow();
    char name[50] = {};
    // The subkey name is copied out whatever the result, so every case expects "Board".
    EXPECT_EQ(ProbeRegisteredBoard(name, 0), probe.expected);
    EXPECT_STREQ(name, "Board");
    // Probing, whether it succeeds or not, leaves no library and no factory in the window's slot.
    EXPECT_EQ(form->State.DriverSlot.module, nullptr);
    EXPECT_EQ(form->State.DriverSlot.factory, nullptr);
    EXPECT_EQ(ProbeRegisteredBoard(name, 1), 0);
    EXPECT_EQ(form->State.DriverSlot.module, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Probes, CheckDeviceTest,
    testing::Values(ProbeCase{"Usable", "A", "", 1}, ProbeCase{"UsableDmaBoard", "D", "", 1},
                    ProbeCase{"NoStaticFactory", "NoFactory", "", -1},
                    ProbeCase{"FunctionAsFactory", "", TestLibraryPathValue("function_factory"), -1},
                    ProbeCase{"ZeroFilledFactory", "", TestLibraryPathValue("null_factory"), -1},
                    ProbeCase{"PointerToFactory", "", TestLibraryPathValue("pointer_factory"), -1},
                    ProbeCase{"MissingLibraryFile", "", "\"path\"=\"/nonexistent/libNothing.so\"", -1},
                    ProbeCase{"PathOfAnotherType", "", "\"path\"=dword:00000001", -1},
                    ProbeCase{"PathTooLong", "", "\"path\"=\"/" + std::string(300, 'x') + "\"", -1},
                    ProbeCase{"NoPathValue", "", "\"other\"=\"x\"", -1},
                    ProbeCase{"NoCapabilityWord", "NoCaps", "", -2}, ProbeCase{"NeitherFamilyBit", "NoFamily", "", -3},
                    ProbeCase{"NoIrqList", "NoIrqList", "", -4}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.label); });

// As the installed registry names its libraries; the test runs in another current directory.
TEST_F(ComponentLoaderTest, ARelativePathIsTakenFromTheRegistryFilesFolder)
{
    // Seen from the registry file's folder, the path starts with "../", so a successful probe
    // shows the path is resolved against that folder.
    const std::string relative =
        std::filesystem::path(BoardLibraryPath("A")).lexically_relative(registry.Directory().Path()).string();
    ASSERT_EQ(relative.rfind("../", 0), 0u);
    AddKey("Drivers\\1.0\\Board", {PathValue(relative)});
    MakeWindow();
    char name[50] = {};
    EXPECT_EQ(ProbeRegisteredBoard(name, 0), 1);
}

TEST_F(ComponentLoaderTest, DiscoverySkipsBrokenBoardsAndGoesOnWithTheNext)
{
    // NoCaps fails with -2 and NoFactory with -1, as in the probe table; discovery keeps only the
    // two good boards, in registry order.
    AddDriver("Broken", "NoCaps");
    AddDriver("SimBoardA", "A");
    AddDriver("Missing", "NoFactory");
    AddDriver("SimBoardD", "D");
    MakeWindow();
    EXPECT_EQ(form->session().DiscoverBoards(), 2);
    EXPECT_STREQ(form->State.DeviceNames[0], "SimBoardA");
    EXPECT_STREQ(form->State.DeviceNames[1], "SimBoardD");
    TComboBox* devices = Control<TComboBox>(form->Settings, "ComboBoxDevice");
    ASSERT_EQ(devices->ItemCount(), 2);
    EXPECT_EQ(devices->Item(1), "SimBoardD");
    EXPECT_EQ(devices->ItemIndex(), 0);
    EXPECT_EQ(form->State.DriverSlot.module, nullptr);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
}

TEST_F(ComponentLoaderTest, DiscoveryStopsAfterThirtyBoards)
{
    // Board129 is 100 + 29, so it lands at index MAX_DEVICES - 1 only if MAX_DEVICES is 30;
    // Board130 and Board131 are left out.
    for (int i = 0; i < 32; ++i)
        AddDriver("Board" + std::to_string(100 + i), "A");
    SetSwitches("A", {});
    MakeWindow();
    EXPECT_EQ(form->session().DiscoverBoards(), MAX_DEVICES);
    EXPECT_EQ(Control<TComboBox>(form->Settings, "ComboBoxDevice")->ItemCount(), MAX_DEVICES);
    EXPECT_STREQ(form->State.DeviceNames[MAX_DEVICES - 1], "Board129");
    // Every probe creates one driver object: the 31st entry is never probed.
    EXPECT_EQ(Calls("A", "Create").size(), static_cast<std::size_t>(MAX_DEVICES));
}

TEST_F(ComponentLoaderTest, SubkeyNameOfFiftyCharactersEndsDiscovery)
{
    // A 49-character name with its terminator takes 50 bytes and is kept; the 50-character one
    // needs 51, and discovery stops there rather than skipping it, so SimBoardD is not counted.
    AddDriver(std::string(49, 'n'), "A");
    AddDriver(std::string(50, 'm'), "A");
    AddDriver("SimBoardD", "D");
    MakeWindow();
    EXPECT_EQ(form->session().DiscoverBoards(), 1);
    EXPECT_EQ(std::string(form->State.DeviceNames[0]), std::string(49, 'n'));
}

TEST_F(ComponentLoaderTest, NoUsableBoardWarnsAndLeavesNoSelection)
{
    // NoFamily fails its probe with -3, which leaves no usable board.
    AddDriver("Broken", "NoFamily");
    MakeWindow();
    EXPECT_EQ(form->session().DiscoverBoards(), 0);
    EXPECT_EQ(Control<TComboBox>(form->Settings, "ComboBoxDevice")->ItemIndex(), -1);
    const RecordedQuestion& message = dialogs.Last(QuestionKind::MessageBox);
    EXPECT_NE(message.text.find("Failed to load any device driver"), std::string::npos);
    // The warning names the full key, the registry file and how many entries were tried.
    EXPECT_NE(message.text.find("HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmark LTD\\Drivers\\1.0 in the registry file "
                                + registry.FilePath() + ": 1 entries, none usable"),
              std::string::npos)
        << message.text;
    EXPECT_EQ(message.title, AppTitle);
    EXPECT_EQ(message.flags & MB_ICONMASK, MB_ICONWARNING);
}

TEST_F(ComponentLoaderTest, GetRegistrySubkeyRefusesBadArgumentsAndNamesThatDoNotFit)
{
    // "Abcdef" needs 7 bytes with its terminator, which sets the buffer sizes tried below.
    AddDriver("Abcdef", "A");
    char buffer[8] = {};
    // Each of these returns nullptr: no buffer, a one-byte buffer, a negative index, a size one
    // byte short of the name, and an absent key.
    EXPECT_EQ(GetRegistrySubkey(nullptr, 8, 0, COMPONENT_FIRM, "Drivers", "1.0"), nullptr);
    EXPECT_EQ(GetRegistrySubkey(buffer, 1, 0, COMPONENT_FIRM, "Drivers", "1.0"), nullptr);
    EXPECT_EQ(GetRegistrySubkey(buffer, 8, -1, COMPONENT_FIRM, "Drivers", "1.0"), nullptr);
    EXPECT_EQ(GetRegistrySubkey(buffer, 6, 0, COMPONENT_FIRM, "Drivers", "1.0"), nullptr);
    EXPECT_EQ(GetRegistrySubkey(buffer, 8, 0, COMPONENT_FIRM, "Nothing", "1.0"), nullptr);
    // Exactly 7 bytes is enough, and the buffer itself comes back.
    EXPECT_EQ(GetRegistrySubkey(buffer, 7, 0, COMPONENT_FIRM, "Drivers", "1.0"), buffer);
    EXPECT_STREQ(buffer, "Abcdef");
}

TEST_F(ComponentLoaderTest, LoadingEmptiesTheSlotFirstAndKeepsALibraryWithoutFactory)
{
    AddDriver("Good", "A");
    AddDriver("NoFactory", "NoFactory");
    FactorySlot slot;
    ASSERT_NE(LoadComponentFactory(slot, COMPONENT_FIRM, "Drivers", "1.0", "Good"), nullptr);
    EXPECT_NE(slot.module, nullptr);
    // NoFactory's library loads without a factory: nullptr is returned, but its module stays in
    // the slot.
    EXPECT_EQ(LoadComponentFactory(slot, COMPONENT_FIRM, "Drivers", "1.0", "NoFactory"), nullptr);
    EXPECT_NE(slot.module, nullptr);
    EXPECT_EQ(slot.factory, nullptr);
    // An absent key fails, and the slot has already been emptied of NoFactory's module.
    EXPECT_EQ(LoadComponentFactory(slot, COMPONENT_FIRM, "Drivers", "1.0", "Absent"), nullptr);
    EXPECT_EQ(slot.module, nullptr);
}

TEST_F(ComponentLoaderTest, TrelixIsFoundUnderTheDebugVersionOnlyByTheSecondTry)
{
    // The key exists only under "1.0(debug)": a direct lookup under "1.0" fails, while
    // LoadTrelixFactory finds it.
    FactorySlot slot;
    EXPECT_EQ(LoadTrelixFactory(slot), nullptr);
    AddKey("Base library\\1.0(debug)\\TRELIX", {PathValue(LibraryPath("Trelix"))});
    EXPECT_EQ(LoadComponentFactory(slot, COMPONENT_FIRM, "Base library", "1.0", "TRELIX"), nullptr);
    EXPECT_NE(LoadTrelixFactory(slot), nullptr);
    // Freeing clears the module that the successful load left in the slot.
    FreeComponentSlot(slot);
    EXPECT_EQ(slot.module, nullptr);
}

}  // namespace
