/*
 * Loads the registry file into a RegistryTree that answers key and value lookups without parsing
 * the whole text up front. The constructor only finds section lines and records each section's
 * body range, filing it under its hive. SortOut splits a node's pending sections into its own and
 * its subkeys' the first time a lookup reaches that node, and Values parses a key's bodies only
 * when asked. If a section line could instead continue a hex value, the tree falls back to a full
 * ParseRegistry. LoadRegistryTree keeps one cached tree, reused while the file's identity is
 * unchanged and was settled when read.
 */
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

// The constructor creates nodes in this order, so a hive's index here is also its node's index.
constexpr std::string_view Hives[] = {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER"};

std::string FoldedKeyPath(std::string_view path)
{
    // Removes empty components before folding, so the result matches the folded canonical paths
    // stored in the document.
    return FoldRegistryName(JoinKeyPath(SplitKeyPath(path)));
}

// Children looked up one by one below this many, by their folded names above it.
constexpr std::size_t kFewChildren = 16;

// What tells one state of a file from another without reading it.
struct FileIdentity {
    // A missing file sets no field, so any two missing states compare equal.
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileIdentity Of(const struct stat& info)
    {
        return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
    }
    // Device and inode tell a replaced file from the old one even when size and times match. The
    // change time moves even when the modification time is set back.
    bool operator==(const FileIdentity& other) const
    {
        const auto fields = [](const FileIdentity& f) {
            return std::tie(f.exists, f.device, f.inode, f.size, f.modified.tv_sec, f.modified.tv_nsec,
                            f.changed.tv_sec, f.changed.tv_nsec);
        };
        return fields(*this) == fields(other);
    }
};

FileIdentity IdentityOfPath(const std::string& path)
{
    struct stat info { };
    // A failed stat, whatever the reason, reads as a missing file.
    return ::stat(path.c_str(), &info) == 0 ? FileIdentity::Of(info) : FileIdentity{};
}

struct FileText {
    FileIdentity identity;
    std::string text;   // empty when the file is missing or cannot be read
    int readError = 0;  // the errno of a file that is there but could not be read
};

// The identity comes from the open file, so that it belongs to the bytes read even when the
// file is replaced meanwhile.
FileText ReadWithIdentity(const std::string& path)
{
    FileText file;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // errno is saved before stat can overwrite it. A missing file gives an empty text with no
        // error; a file that exists but cannot be opened keeps the open's errno.
        const int error = errno;
        file.identity = IdentityOfPath(path);
        if (file.identity.exists)
            file.readError = error;
        return file;
    }
    struct stat info { };
    // If fstat fails, the identity stays that of a missing file and info stays zero, so the buffer
    // starts at one byte.
    if (::fstat(fd, &info) == 0)
        file.identity = FileIdentity::Of(info);
    // Read straight into the text, sized as the file is (one more byte finds its end) and grown
    // if it grows meanwhile.
    constexpr std::size_t kMoreRoom = 65536;
    std::size_t length = 0;
    // Example: a 100-byte file gets 101 bytes of room. The first read returns 100, and the second
    // returns 0 into the spare byte, so the text is grown only if the file grew.
    file.text.resize(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)) + 1);
    for (;;) {
        if (length == file.text.size())
            file.text.resize(length + kMoreRoom);
        const ssize_t n = ::read(fd, file.text.data() + length, file.text.size() - length);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            file.readError = errno;
            // A read error drops whatever was read, leaving an empty text with readError set.
            length = 0;
        }
        if (n <= 0)
            break;
        length += static_cast<std::size_t>(n);
    }
    file.text.resize(length);
    ::close(fd);
    return file;
}

// A change made within this time of a parse may not show in the file's times.
constexpr std::int64_t SettleNanoseconds = 1'000'000'000;

std::int64_t Nanoseconds(const timespec& t)
{
    return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

// Example: a parse started at 10.5 s on a file modified at 10.2 s is not settled, so the next load
// parses again even if the identity is unchanged; a file modified at 9.0 s is settled. A missing
// file always counts as settled.
bool SettledBefore(const FileIdentity& identity, const timespec& parseStart)
{
    if (!identity.exists)
        return true;
    return Nanoseconds(parseStart) - Nanoseconds(identity.modified) > SettleNanoseconds;
}

struct CachedTree {
    std::string path;
    FileIdentity identity;
    // When false, the next load parses again whatever the identity says.
    bool settled = false;
    std::shared_ptr<const RegistryTree> tree;
};

// One cache for the whole process, guarded by cacheMutex; a load for a different path replaces it.
std::mutex cacheMutex;
CachedTree cache;
// Counts every parse LoadRegistryTree does; it is atomic, so RegistryParseCount reads it without
// taking the lock.
std::atomic<std::uint64_t> parseCount{0};

}  // namespace

RegistryTree::RegistryTree(std::string text, int readError) : text_(std::move(text)), readError_(readError)
{
    // Every body offset, and every section path found by scanning, points into text_.
    for (std::string_view hive : Hives)
        nodes_.push_back(Node{std::string(hive), FoldRegistryName(hive), {}, {}, {}, {}, {}});
    std::string_view view = text_;
    // Skipping the mark shifts the view; FindSections's offset lambda adds the skipped bytes back.
    if (view.substr(0, 3) == "\xEF\xBB\xBF")
        view.remove_prefix(3);
    FindSections(view);
}

namespace {

bool Blank(char c)
{
    // '\n' is left out, because callers step across line ends themselves.
    return c == ' ' || c == '\t' || c == '\r';
}

// Whether the last line before the one at `lineStart` (which follows a '\n') that is not blank
// may carry a value on into it: a hex value's continuation may start with '['.
bool AfterPossibleContinuation(std::string_view text, std::size_t lineStart)
{
    // Starts at the character before the '\n' that ends the previous line and walks back across
    // blank lines; reaching the start of the text means there is no continuation.
    for (std::size_t i = lineStart - 1; i > 0; --i) {
        const char c = text[i - 1];
        if (c != '\n' && !Blank(c))
            return c == '\\';
    }
    return false;
}

}  // namespace

// A section starts at a line whose first character other than blanks is '['. Where such a line
// could instead continue a hex value from the line before, the whole file is read through the
// document, which decides it as every other reader does.
void RegistryTree::FindSections(std::string_view text)
{
    const auto offset = [&](std::size_t position) {
        // Turns a position in the view into an offset in text_, adding back a skipped byte order
        // mark.
        return static_cast<std::size_t>(text.data() - text_.data()) + position;
    };
    std::optional<std::size_t> open;
    for (std::size_t searchFrom = 0; searchFrom < text.size();) {
        const std::size_t bracket = text.find('[', searchFrom);
        if (bracket == std::string_view::npos)
            break;
        const std::size_t newline = text.find('\n', bracket);
        const std::size_t lineEnd = newline == std::string_view::npos ? text.size() : newline;
        // The rest of this line is skipped in every case, since a later '[' on it is not at a line
        // start either.
        searchFrom = lineEnd + 1;
        std::size_t lineStart = bracket;
        while (lineStart > 0 && Blank(text[lineStart - 1]))
            --lineStart;
        // A '[' that follows other text on its line starts no section.
        if (lineStart > 0 && text[lineStart - 1] != '\n')
            continue;
        if (lineStart > 0 && AfterPossibleContinuation(text, lineStart)) {
            TakeDocumentSections();
            return;
        }
        // Any line starting with '[' ends the open body, even a malformed one, which then opens no
        // section, just as in ReadRegistryLines.
        if (open)
            sections_[*open].bodyEnd = offset(lineStart);
        open.reset();
        const std::optional<std::string_view> path =
            SectionLinePath(TrimRegistryLine(text.substr(bracket, lineEnd - bracket)));
        if (!path)
            continue;
        open = sections_.size();
        // The body starts after the section line's newline, or at the end of the text for a last
        // line without one; bodyEnd is filled in when the next section line or the end of the text
        // is reached.
        AddSection(Section{*path, offset(std::min(lineEnd + 1, text.size())), 0, std::nullopt});
    }
    if (open)
        sections_[*open].bodyEnd = offset(text.size());
}

void RegistryTree::TakeDocumentSections()
{
    // Sections now carry only a document index, and their body offsets stay zero and unused. Each
    // key has at most one such section, because ParseRegistry merges repeated ones.
    sections_.clear();
    for (Node& hive : nodes_) {
        hive.own.clear();
        hive.below.clear();
    }
    document_ = ParseRegistry(text_);
    for (std::size_t i = 0; i < document_->sections.size(); ++i)
        AddSection(Section{document_->sections[i].path, 0, 0, i});
}

void RegistryTree::AddSection(Section section)
{
    std::string_view rest = section.path;
    std::string_view hive;
    // The stored offset marks where the path's remainder begins after the hive, so SortOut can
    // take one component per level without searching again. A path under neither hive is not
    // added.
    TakeKeyComponent(rest, hive);
    for (std::size_t h = 0; h < std::size(Hives); ++h) {
        if (!SameRegistryName(hive, Hives[h]))
            continue;
        nodes_[h].below.push_back({sections_.size(), static_cast<std::size_t>(rest.data() - section.path.data())});
        sections_.push_back(section);
        return;
    }
}

// Sorts the sections under a node into its own and its subkeys', in file order, each subkey
// named as it is first written.
void RegistryTree::SortOut(std::size_t node) const
{
    if (nodes_[node].below.empty())
        return;
    // The pending list is moved out first because pushing new nodes can reallocate nodes_.
    // Emptying it also means a node is never sorted twice.
    const std::vector<Below> below = std::move(nodes_[node].below);
    nodes_[node].below = {};
    std::optional<std::size_t> last;
    for (const Below& entry : below) {
        const std::string_view path = sections_[entry.section].path;
        std::string_view rest = path.substr(entry.rest);
        std::string_view name;
        // No component left means the section names this node itself.
        if (!TakeKeyComponent(rest, name)) {
            nodes_[node].own.push_back(entry.section);
            continue;
        }
        // Sections of one subkey mostly follow each other, spelled alike.
        if (!last || name != nodes_[*last].name) {
            // A name differing only in letter case finds the child already made, so sections for
            // Soft and SOFT share one node, named as it was first written.
            std::string folded = FoldRegistryName(name);
            const auto found = nodes_[node].childByName.find(folded);
            if (found != nodes_[node].childByName.end()) {
                last = found->second;
            } else {
                last = nodes_.size();
                nodes_[node].childByName.emplace(folded, *last);
                // children keeps first-appearance order, and SubKey's indices follow it.
                nodes_[node].children.push_back(*last);
                nodes_.push_back(Node{std::string(name), std::move(folded), {}, {}, {}, {}, {}});
            }
        }
        // The stored offset now points past this component, ready for the child's own SortOut.
        nodes_[*last].below.push_back({entry.section, static_cast<std::size_t>(rest.data() - path.data())});
    }
}

std::optional<std::size_t> RegistryTree::ChildOf(std::size_t node, std::string_view name) const
{
    SortOut(node);
    const Node& parent = nodes_[node];
    // Up to kFewChildren children, a case-insensitive scan avoids folding the name; above that the
    // folded map is used. childByName is filled in both cases.
    if (parent.children.size() <= kFewChildren) {
        for (std::size_t child : parent.children)
            if (SameRegistryName(name, nodes_[child].name))
                return child;
        return std::nullopt;
    }
    const auto found = parent.childByName.find(FoldRegistryName(name));
    if (found == parent.childByName.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::size_t> RegistryTree::Find(std::string_view path) const
{
    // An empty path, or one that does not start with a hive, gives nothing. Each node on the way
    // is sorted out. A key that appears only inside deeper paths still has a node: with only
    // [HKEY_CURRENT_USER\a\b], the path HKEY_CURRENT_USER\a is found.
    std::string_view component;
    if (!TakeKeyComponent(path, component))
        return std::nullopt;
    std::optional<std::size_t> node;
    for (std::size_t h = 0; h < std::size(Hives); ++h)
        if (SameRegistryName(component, Hives[h]))
            node = h;
    while (node && TakeKeyComponent(path, component))
        node = ChildOf(*node, component);
    return node;
}

const RegistryDocument& RegistryTree::Document() const
{
    std::lock_guard lock(mutex_);
    // Parsed at most once, on first use, unless the fallback in TakeDocumentSections has already
    // made it.
    if (!document_)
        document_ = ParseRegistry(text_);
    return *document_;
}

bool RegistryTree::Exists(std::string_view path) const
{
    std::lock_guard lock(mutex_);
    return Find(path).has_value();
}

bool RegistryTree::HasSubKeys(std::string_view path) const
{
    std::lock_guard lock(mutex_);
    const std::optional<std::size_t> node = Find(path);
    if (!node)
        return false;
    SortOut(*node);
    return !nodes_[*node].children.empty();
}

std::string RegistryTree::Canonical(std::string_view path) const
{
    std::lock_guard lock(mutex_);
    // Example: with a section [HKEY_CURRENT_USER\Software\X], the path
    // hkey_current_user\software\x\new becomes hkey_current_user\Software\X\new. The hive keeps
    // the caller's spelling, known keys take their first-written spelling, and components from the
    // first unknown one on stay as given.
    std::vector<std::string> components = SplitKeyPath(path);
    std::optional<std::size_t> node;
    for (std::size_t depth = 0; depth < components.size(); ++depth) {
        if (depth == 0) {
            for (std::size_t h = 0; h < std::size(Hives); ++h)
                if (SameRegistryName(components[0], Hives[h]))
                    node = h;
        } else {
            node = ChildOf(*node, components[depth]);
        }
        if (!node)
            break;
        if (depth)
            components[depth] = nodes_[*node].name;
    }
    return JoinKeyPath(components);
}

std::optional<std::size_t> RegistryTree::SectionIndex(std::string_view path) const
{
    // Document() takes mutex_ itself, so it runs before the lock here. The reference stays valid
    // because document_ is not reset once set.
    const RegistryDocument& document = Document();
    std::lock_guard lock(mutex_);
    // Built once; its keys are unique because ParseRegistry already merged sections by folded
    // path.
    if (!documentIndex_) {
        documentIndex_.emplace();
        for (std::size_t i = 0; i < document.sections.size(); ++i)
            documentIndex_->emplace(FoldRegistryName(document.sections[i].path), i);
    }
    const auto found = documentIndex_->find(FoldedKeyPath(path));
    if (found == documentIndex_->end())
        return std::nullopt;
    return found->second;
}

const std::string* RegistryTree::SubKey(std::string_view path, std::size_t index) const
{
    std::lock_guard lock(mutex_);
    const std::optional<std::size_t> node = Find(path);
    if (!node)
        return nullptr;
    SortOut(*node);
    const Node& parent = nodes_[*node];
    // Indices count subkeys in first-appearance order; an index past the last gives nullptr, which
    // ends an enumeration.
    return index < parent.children.size() ? &nodes_[parent.children[index]].name : nullptr;
}

const std::vector<RegistryValue>* RegistryTree::Values(std::string_view path) const
{
    std::lock_guard lock(mutex_);
    const std::optional<std::size_t> found = Find(path);
    if (!found)
        return nullptr;
    SortOut(*found);
    Node& node = nodes_[*found];
    // A key that appears only inside deeper paths has no values of its own and gives nullptr, just
    // like a missing key.
    if (node.own.empty())
        return nullptr;
    // Built on the first call and kept in the node for later calls.
    if (!node.values) {
        node.values.emplace();
        for (std::size_t index : node.own) {
            const Section& section = sections_[index];
            if (section.documentIndex) {
                // In fallback mode a key has one merged document section, and its values are
                // copied as they stand.
                node.values = document_->sections[*section.documentIndex].values;
                continue;
            }
            // A value named again in a repeated section replaces the first where it stands.
            ReadRegistryLines(
                std::string_view(text_).substr(section.bodyBegin, section.bodyEnd - section.bodyBegin), true,
                [](std::optional<std::string_view>) {},
                [&](RegistryValue value) {
                    // Names compare without regard to case, so a later "NAME" replaces an earlier
                    // "name" in place and takes the later spelling.
                    for (RegistryValue& existing : *node.values)
                        if (SameRegistryName(existing.name, value.name)) {
                            existing = std::move(value);
                            return;
                        }
                    // A new name goes after all earlier ones, keeping file order.
                    node.values->push_back(std::move(value));
                });
        }
    }
    return &*node.values;
}

std::shared_ptr<const RegistryTree> LoadRegistryTree(const std::string& path)
{
    const FileIdentity now = IdentityOfPath(path);
    std::lock_guard lock(cacheMutex);
    // The cached tree is reused only when the path matches, the identity is unchanged, and the
    // earlier parse was settled.
    if (cache.tree && cache.settled && cache.path == path && cache.identity == now)
        return cache.tree;
    timespec parseStart{};  // before the file is read
    ::clock_gettime(CLOCK_REALTIME, &parseStart);
    // The identity comes from the opened file, not from the earlier stat, so the cache describes
    // the bytes actually parsed.
    FileText file = ReadWithIdentity(path);
    auto tree = std::make_shared<const RegistryTree>(std::move(file.text), file.readError);
    ++parseCount;
    // The cache is replaced after every parse; a caller still holding an older tree keeps it alive
    // through its shared pointer.
    cache = CachedTree{path, file.identity, SettledBefore(file.identity, parseStart), tree};
    return tree;
}

std::uint64_t RegistryParseCount()
{
    return parseCount.load();
}
