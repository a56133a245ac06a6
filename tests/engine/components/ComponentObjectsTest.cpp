// The display objects bound from the registry and released again, with no window.
#include "engine/Components.h"
#include "tests/components/boards/board_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Builds registry text with a single key under Base library\1.0, named by name, whose path value
// is the libLupanel.so found beside the simulated board libraries.
std::string DisplayRegistry(const std::string& name)
{
    const std::string library = std::filesystem::path(BoardLibraryPath("A")).parent_path() / "libLupanel.so";
    return "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmark LTD\\Base library\\1.0\\"
        + name + "]\n\"path\"=\"" + library + "\"\n";
}

TEST(ComponentObjects, ADisplayLibraryOfEitherNameGivesADisplayAndIsReleasedWithItsSlot)
{
    TestRegistry registry(DisplayRegistry("LUPANEL1"));
    ComponentObjects components;
    // With the key named LUPANEL1, loading succeeds and fills DisplayAA, not Display.
    ASSERT_TRUE(LoadDisplayObjects(components));
    EXPECT_EQ(components.Display, nullptr);
    ASSERT_NE(components.DisplayAA, nullptr);
    EXPECT_NE(components.DisplayAASlot.module, nullptr);

    // Releasing the objects and freeing their slots are two separate calls. The object is checked
    // after the first call, and the slot's module after the second.
    ReleaseComponentObjects(components);
    EXPECT_EQ(components.DisplayAA, nullptr);
    FreeComponentSlots(components);
    EXPECT_EQ(components.DisplayAASlot.module, nullptr);
}

TEST(ComponentObjects, NoDisplayLibraryGivesNoDisplayAndASpectrumNeverComesFromAnotherLibrary)
{
    // Fasorix is not a display name, so no display is bound. The spectrum object is not taken from
    // that library either, and its slot holds no module.
    TestRegistry registry(DisplayRegistry("Fasorix"));
    ComponentObjects components;
    EXPECT_FALSE(LoadDisplayObjects(components));
    EXPECT_EQ(components.Display, nullptr);
    EXPECT_EQ(components.DisplayAA, nullptr);
    EXPECT_FALSE(LoadSpectrumObject(components));
    EXPECT_EQ(components.SpectrumObject, nullptr);
    FreeComponentSlots(components);
    EXPECT_EQ(components.SpectrumSlot.module, nullptr);
}

}  // namespace
