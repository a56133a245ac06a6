// What the messages say about a component that cannot be used: the registry file, the key,
// the library's real path and the loader's message.
#include "engine/ComponentProblem.h"

#include "engine/Components.h"
#include "platform/registry.h"
#include "tests/components/boards/board_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// A registry file of the test's own that names the display library, and the keys a test adds
// below SOFTWARE\Brenmark LTD.
class ComponentRegistry : public testing::Test {
protected:
    // Every test starts from a registry file that holds a LUPANEL key whose path is the built
    // libLupanel.so in QUORVI_LIB_DIR.
    void SetUp() override
    {
        AddKey("Base library\\1.0\\LUPANEL", PathValue(std::string(QUORVI_LIB_DIR) + "/libLupanel.so"));
    }

    static std::string PathValue(const std::string& path) { return "\"path\"=\"" + path + "\""; }

    // Each key is appended to sections_, and the whole file is rewritten with the header. A key
    // added earlier, such as LUPANEL from SetUp, therefore stays in the file.
    void AddKey(const std::string& key, const std::string& value)
    {
        sections_ += "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmark LTD\\" + key + "]\n" + value + "\n";
        registry.Write("Windows Registry Editor Version 5.00\n" + sections_);
    }

    TestRegistry registry;

private:
    // Holds the accumulated key sections. registry.Write replaces the file's whole text, so this
    // string is what keeps earlier keys present.
    std::string sections_;
};

// Each case writes the key Drivers\1.0\Board either from a built board's library (preset) or from
// the raw value text, together with the message expected for it.
struct ProblemCase {
    const char* label;
    std::string preset;  // a built simulated board, or empty for pathValue
    std::string pathValue;
    std::string expected;  // "<registry>" stands for the registry file, "<folder>" for its folder,
                           // "<library>" for the board's library
};

class ComponentProblemTest : public ComponentRegistry, public testing::WithParamInterface<ProblemCase> { };

// Each placeholder is replaced everywhere it occurs. The folder is the registry path up to and
// including its last '/'. For example, /tmp/r/registry.reg gives /tmp/r/, so
// <folder>../lib/libNothing.so becomes /tmp/r/../lib/libNothing.so.
std::string Expand(std::string text, const std::string& registryFile, const std::string& library)
{
    const std::string folder = registryFile.substr(0, registryFile.rfind('/') + 1);
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"<registry>", registryFile},
                                      {"<folder>", folder},
                                      {"<library>", library}})
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
            text.replace(at, mark.size(), value);
    return text;
}

TEST_P(ComponentProblemTest, NamesTheRegistryFileAndTheLibrary)
{
    const ProblemCase& problem = GetParam();
    // With no preset the library is empty, so any <library> mark would expand to nothing.
    const std::string library = problem.preset.empty() ? "" : BoardLibraryPath(problem.preset);
    AddKey("Drivers\\1.0\\Board", problem.preset.empty() ? problem.pathValue : PathValue(library));
    EXPECT_EQ(DescribeComponentProblem(COMPONENT_FIRM, "Drivers", "1.0", "Board"),
              Expand(problem.expected, registry.FilePath(), library));
}

// The full name of the key that every parameterised case writes, as it appears in the messages.
const std::string Key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmark LTD\\Drivers\\1.0\\Board";

// A missing path value and a path of another type give the same text. A 300-character path passes
// the 255-byte limit. A relative path is reported against the registry file's folder. The loader's
// message is quoted with the registry file named. A fully built board library still makes no
// COMPONENT_FIRM object.
INSTANTIATE_TEST_SUITE_P(
    Problems, ComponentProblemTest,
    testing::Values(
        ProblemCase{"NoPathValue", "", "\"other\"=\"x\"",
                    Key + " in the registry file <registry> has no text value \"path\""},
        ProblemCase{"PathOfAnotherType", "", "\"path\"=dword:00000001",
                    Key + " in the registry file <registry> has no text value \"path\""},
        ProblemCase{"PathTooLong", "", "\"path\"=\"/" + std::string(300, 'x') + "\"",
                    "the value \"path\" of " + Key + " in the registry file <registry> is longer than 255 bytes"},
        ProblemCase{"MissingLibraryFile", "", "\"path\"=\"/nonexistent/libNothing.so\"",
                    "library /nonexistent/libNothing.so: cannot open shared object file: No such file or directory "
                    "(named in the registry file <registry>)"},
        ProblemCase{"MissingRelativeLibraryFile", "", "\"path\"=\"../lib/libNothing.so\"",
                    "library <folder>../lib/libNothing.so: cannot open shared object file: No such file or directory "
                    "(named in the registry file <registry>)"},
        ProblemCase{"NoStaticFactory", "NoFactory", "", "library <library> exports no StaticFactory factory object"},
        ProblemCase{"EverythingInOrder", "A", "", "library <library> makes no object"}),
    [](const testing::TestParamInfo<ProblemCase>& info) { return std::string(info.param.label); });

// The fixture writes only Base library\1.0\LUPANEL. So both an unknown key and the whole
// Drivers\1.0 key are reported absent, each with the full key name and the registry file.
TEST_F(ComponentRegistry, AMissingKeyOrRegistryFileIsNamed)
{
    EXPECT_EQ(
        DescribeComponentProblem(COMPONENT_FIRM, "Base library", "1.0", "ORVANSTOR"),
        "no registry key HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmark LTD\\Base library\\1.0\\ORVANSTOR in the registry file "
            + registry.FilePath());
    EXPECT_EQ(DescribeBoardRegistry(),
              "no registry key HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmark LTD\\Drivers\\1.0 in the registry file "
                  + registry.FilePath());
    const std::string missing = registry.Directory().File("gone.reg");
    // Pointing QUORVI_REGISTRY at a file that does not exist changes every lookup's message to
    // "registry file ... not found". The display warning shows it on the LUPANEL1 line.
    ScopedEnvironmentVariable elsewhere("QUORVI_REGISTRY", missing.c_str());
    EXPECT_EQ(DescribeComponentProblem(COMPONENT_FIRM, "Base library", "1.0", "LUPANEL"),
              "registry file " + missing + " not found");
    EXPECT_NE(NoDisplayLibraryText(0).find("\nLUPANEL1: registry file " + missing + " not found"), std::string::npos);
}

}  // namespace
