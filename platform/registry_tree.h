#pragma once
// The registry file as the registry calls use it: read once, and read again only when the file
// has changed since. Reading it only finds where its sections start; a key's subkeys are sorted
// out when a call first goes below the key, and a key's values are parsed when first asked for,
// so that a program's calls cost about the same however many other sections the file holds.
#include "platform/registry_document.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class RegistryTree {
public:
    // readError: the errno of a file that is there but could not be read (its text is empty).
    explicit RegistryTree(std::string text, int readError = 0);
    RegistryTree(const RegistryTree&) = delete;
    RegistryTree& operator=(const RegistryTree&) = delete;

    // The whole file parsed, made on first use (the writes edit a copy of it).
    const RegistryDocument& Document() const;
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
    // The values of the key's own section, repeated sections merged as the document merges them;
    // null when the key has no section of its own.
    const std::vector<RegistryValue>* Values(std::string_view path) const;

private:
    // A section line and the text up to the next one, or, for a file read through the document,
    // a section of the document.
    struct Section {
        std::string_view path;  // as written
        std::size_t bodyBegin = 0;
        std::size_t bodyEnd = 0;
        std::optional<std::size_t> documentIndex;
    };
    struct Below {
        std::size_t section;
        std::size_t rest;  // where the components under the node start in the section's path
    };
    struct Node {
        std::string name;
        std::string folded;
        std::vector<std::size_t> own;       // sections naming exactly this key, in file order (once sorted out)
        std::vector<Below> below;           // sections from it on not yet sorted out
        std::vector<std::size_t> children;  // in file order, complete once `below` is empty
        std::unordered_map<std::string, std::size_t> childByName;  // folded name -> node
        std::optional<std::vector<RegistryValue>> values;
    };

    void FindSections(std::string_view text);
    void TakeDocumentSections();
    void AddSection(Section section);
    void SortOut(std::size_t node) const;
    std::optional<std::size_t> ChildOf(std::size_t node, std::string_view name) const;
    std::optional<std::size_t> Find(std::string_view path) const;

    std::string text_;
    int readError_ = 0;
    mutable std::mutex mutex_;
    mutable std::optional<RegistryDocument> document_;
    mutable std::optional<std::unordered_map<std::string, std::size_t>> documentIndex_;  // folded path -> section
    std::vector<Section> sections_;
    mutable std::deque<Node> nodes_;  // the hives first; a node stays where it is
};

// The tree of the registry file at path. The file is parsed again only when it is another
// file (inode), or its size, modification or change time differ from the last parse; a file
// modified less than a second before it was parsed is parsed at every call, since a change in
// the same clock tick would not show in its times. A missing or unreadable file is empty
// (an unreadable one tells its ReadError).
std::shared_ptr<const RegistryTree> LoadRegistryTree(const std::string& path);

// How many times this process has parsed a registry file.
std::uint64_t RegistryParseCount();
