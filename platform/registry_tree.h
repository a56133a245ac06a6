#pragma once
// The registry file as the registry calls use it: parsed once, indexed by key, and parsed
// again only when the file has changed since, so that a call costs the same however many
// sections the file holds.
#include "platform/registry_document.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class RegistryTree {
public:
    // readError: the errno of a file that is there but could not be read (its document is empty).
    explicit RegistryTree(RegistryDocument document, int readError = 0);

    const RegistryDocument& Document() const { return document_; }
    // Not 0 when the file is there but could not be read: the tree reads as empty, but written
    // back it would replace all that the file holds.
    int ReadError() const { return readError_; }
    // A hive always exists; any other key while its own section or a descendant's does.
    bool Exists(std::string_view path) const;
    bool HasSubKeys(std::string_view path) const;
    // The path spelled as the keys that exist are spelled; the parts that do not exist as given.
    std::string Canonical(std::string_view path) const;
    // Where the key's own section stands in Document().sections.
    std::optional<std::size_t> SectionIndex(std::string_view path) const;
    // The name of the index-th direct subkey in file order; null past the last one.
    const std::string* SubKey(std::string_view path, std::size_t index) const;

private:
    struct Node {
        std::string name;
        std::optional<std::size_t> section;
        std::vector<std::size_t> children;
    };

    const Node* Find(std::string_view path) const;
    std::size_t NodeFor(const std::string& foldedPath, std::string name, std::optional<std::size_t> parent);

    RegistryDocument document_;
    int readError_ = 0;
    std::vector<Node> nodes_;
    std::unordered_map<std::string, std::size_t> nodeByPath_;  // folded path -> node
};

// The tree of the registry file at path. The file is parsed again only when it is another
// file (inode), or its size, modification or change time differ from the last parse; a file
// modified less than a second before it was parsed is parsed at every call, since a change in
// the same clock tick would not show in its times. A missing or unreadable file is empty
// (an unreadable one tells its ReadError).
std::shared_ptr<const RegistryTree> LoadRegistryTree(const std::string& path);

// How many times this process has parsed a registry file.
std::uint64_t RegistryParseCount();
