#include "platform/registry_tree.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

constexpr std::string_view Hives[] = {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER"};

std::string FoldedKeyPath(std::string_view path) { return FoldRegistryName(JoinKeyPath(SplitKeyPath(path))); }

// What tells one state of a file from another without reading it.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileIdentity Of(const struct stat& info) {
        return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
    }
    bool operator==(const FileIdentity& other) const {
        const auto fields = [](const FileIdentity& f) {
            return std::tie(f.exists, f.device, f.inode, f.size, f.modified.tv_sec, f.modified.tv_nsec,
                            f.changed.tv_sec, f.changed.tv_nsec);
        };
        return fields(*this) == fields(other);
    }
};

FileIdentity IdentityOfPath(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? FileIdentity::Of(info) : FileIdentity{};
}

struct FileText {
    FileIdentity identity;
    std::string text;  // empty when the file is missing or cannot be read
    int readError = 0;  // the errno of a file that is there but could not be read
};

// The identity comes from the open file, so that it belongs to the bytes read even when the
// file is replaced meanwhile.
FileText ReadWithIdentity(const std::string& path) {
    FileText file;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        file.identity = IdentityOfPath(path);
        if (file.identity.exists) file.readError = error;
        return file;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0) file.identity = FileIdentity::Of(info);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            file.readError = errno;
            file.text.clear();
        }
        if (n <= 0) break;
        file.text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return file;
}

// A change made within this time of a parse may not show in the file's times.
constexpr std::int64_t SettleNanoseconds = 1'000'000'000;

std::int64_t Nanoseconds(const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

bool SettledBefore(const FileIdentity& identity, const timespec& parseStart) {
    if (!identity.exists) return true;
    return Nanoseconds(parseStart) - Nanoseconds(identity.modified) > SettleNanoseconds;
}

struct CachedTree {
    std::string path;
    FileIdentity identity;
    bool settled = false;
    std::shared_ptr<const RegistryTree> tree;
};

std::mutex cacheMutex;
CachedTree cache;
std::atomic<std::uint64_t> parseCount{0};

}  // namespace

RegistryTree::RegistryTree(RegistryDocument document, int readError)
    : document_(std::move(document)), readError_(readError) {
    for (std::string_view hive : Hives) NodeFor(FoldRegistryName(hive), std::string(hive), std::nullopt);
    for (std::size_t i = 0; i < document_.sections.size(); ++i) {
        const auto components = SplitKeyPath(document_.sections[i].path);
        std::string folded;
        std::optional<std::size_t> node;
        for (const std::string& component : components) {
            if (node) folded += '\\';
            folded += FoldRegistryName(component);
            node = NodeFor(folded, component, node);
        }
        if (node && !nodes_[*node].section) nodes_[*node].section = i;
    }
}

std::size_t RegistryTree::NodeFor(const std::string& foldedPath, std::string name,
                                  std::optional<std::size_t> parent) {
    const auto [entry, added] = nodeByPath_.try_emplace(foldedPath, nodes_.size());
    if (added) {
        nodes_.push_back(Node{std::move(name), std::nullopt, {}});
        if (parent) nodes_[*parent].children.push_back(entry->second);
    }
    return entry->second;
}

const RegistryTree::Node* RegistryTree::Find(std::string_view path) const {
    const auto entry = nodeByPath_.find(FoldedKeyPath(path));
    return entry == nodeByPath_.end() ? nullptr : &nodes_[entry->second];
}

bool RegistryTree::Exists(std::string_view path) const { return Find(path) != nullptr; }

bool RegistryTree::HasSubKeys(std::string_view path) const {
    const Node* node = Find(path);
    return node && !node->children.empty();
}

std::string RegistryTree::Canonical(std::string_view path) const {
    auto components = SplitKeyPath(path);
    std::string folded;
    for (std::size_t depth = 0; depth < components.size(); ++depth) {
        if (depth) folded += '\\';
        folded += FoldRegistryName(components[depth]);
        const auto entry = nodeByPath_.find(folded);
        if (entry == nodeByPath_.end()) break;
        if (depth) components[depth] = nodes_[entry->second].name;
    }
    return JoinKeyPath(components);
}

std::optional<std::size_t> RegistryTree::SectionIndex(std::string_view path) const {
    const Node* node = Find(path);
    return node ? node->section : std::nullopt;
}

const std::string* RegistryTree::SubKey(std::string_view path, std::size_t index) const {
    const Node* node = Find(path);
    if (!node || index >= node->children.size()) return nullptr;
    return &nodes_[node->children[index]].name;
}

std::shared_ptr<const RegistryTree> LoadRegistryTree(const std::string& path) {
    timespec parseStart{};
    ::clock_gettime(CLOCK_REALTIME, &parseStart);
    const FileIdentity now = IdentityOfPath(path);
    std::lock_guard lock(cacheMutex);
    if (cache.tree && cache.settled && cache.path == path && cache.identity == now) return cache.tree;
    FileText file = ReadWithIdentity(path);
    auto tree = std::make_shared<const RegistryTree>(ParseRegistry(file.text), file.readError);
    ++parseCount;
    cache = CachedTree{path, file.identity, SettledBefore(file.identity, parseStart), tree};
    return tree;
}

std::uint64_t RegistryParseCount() { return parseCount.load(); }
