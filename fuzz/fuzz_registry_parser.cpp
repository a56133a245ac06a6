// The registry file: parsing, the key tree built from it, and writing it back. A file written
// back and parsed again must give the same text, and every section's key must be found.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_input_file.h"
#include "platform/registry_document.h"
#include "platform/registry_tree.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void WalkSubKeys(const RegistryTree& tree, const std::string& path)
{
    std::size_t count = 0;
    while (const std::string* name = tree.SubKey(path, count)) {
        Require(tree.Exists(path + "\\" + *name));
        ++count;
    }
    Require(tree.HasSubKeys(path) == (count > 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto tree = LoadRegistryTree(FuzzInputFile(data, size));
    const RegistryDocument& document = tree->Document();
    for (std::size_t i = 0; i < document.sections.size(); ++i) {
        const std::string& path = document.sections[i].path;
        Require(tree->Exists(path));
        Require(tree->SectionIndex(path) == i);
        Require(SameRegistryName(tree->Canonical(path), path));
        WalkSubKeys(*tree, path);
    }
    WalkSubKeys(*tree, "HKEY_LOCAL_MACHINE");
    WalkSubKeys(*tree, "HKEY_CURRENT_USER");

    const std::string once = SerializeRegistry(document);
    Require(SerializeRegistry(ParseRegistry(once)) == once);

    // Paths made of the input itself.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string path = "HKEY_LOCAL_MACHINE\\" + std::string(text.substr(0, 64));
    tree->Exists(path);
    tree->Canonical(path);
    tree->SectionIndex(path);
    tree->SubKey(path, size % 4);
    return 0;
}
