/*
 * Keeps the store as a list of keys, each holding named typed values, parsed from one text file
 * and written back to it. Reads load and parse the file on every call and take no lock. Each
 * change goes through Modify, which takes the process mutex and the lock file, parses the file
 * again, applies a lambda to the list and writes the whole file back. Paths are normalised before
 * any lookup, and names match through RegistryNamesEqual, which folds letter case on decoded UTF-8
 * code points.
 */
#include "platform/core/RegistryStore.h"

#include "platform/core/NumberText.h"
#include "platform/core/UserPaths.h"
#include "platform/core/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

// Each factory sets the type and only the matching field, so the defaulted operator== also
// compares the unused fields at their defaults.
RegistryValue RegistryValue::String(std::string value) {
    RegistryValue result;
    result.type = RegistryType::String;
    result.text = std::move(value);
    return result;
}

RegistryValue RegistryValue::Dword(std::uint32_t value) {
    RegistryValue result;
    result.type = RegistryType::Dword;
    result.dword = value;
    return result;
}

RegistryValue RegistryValue::Binary(std::vector<std::uint8_t> value) {
    RegistryValue result;
    result.type = RegistryType::Binary;
    result.bytes = std::move(value);
    return result;
}

namespace {

// Written as the first line of every file. ParseFile skips it like any other line that comes
// before the first key.
constexpr std::string_view kFileHeader = "KORVANTA-REGISTRY 1";

// Threads of one process take this before the file lock, which only separates processes.
std::mutex g_storeMutex;

// Values keep file order, and lookups take the first name that matches.
struct NamedValue {
    std::string name;
    RegistryValue value;
};

// path is stored normalised, and each parent exists as its own entry once EnsureKey has made it.
struct Key {
    std::string path;
    std::vector<NamedValue> values;
};

using KeyList = std::vector<Key>;

// --- letter case -------------------------------------------------------------------------------

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    // Decodes one UTF-8 sequence for case folding without range checks. A broken or cut-off
    // sequence yields its lead byte as the value and consumes one byte, so a comparison always
    // advances. Example: for C3 A9 the lead gives 0x03, then (0x03<<6)|0x29 = 0xE9.
    const auto lead = static_cast<unsigned char>(text[pos]);
    const int extra = lead < 0xC0 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    if (extra == 0 || pos + extra >= text.size()) {
        ++pos;
        return lead;
    }
    char32_t codePoint = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return lead;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    pos += extra + 1;
    return codePoint;
}

// Latin Extended-A pairs capitals and small letters by parity. Capitals sit on even points in
// 0x100–0x137 and 0x14A–0x177 (0x150 becomes 0x151) and on odd points in 0x139–0x148 and
// 0x179–0x17E (0x141 becomes 0x142). 0xD7 is the multiplication sign, not a letter, and 0x178
// folds to 0xFF.
char32_t FoldCase(char32_t c) {
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    if (c >= 0x100 && c <= 0x137)
        return c | 1;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177)
        return c | 1;
    if (c == 0x178)
        return 0xFF;
    return c;
}

bool KeyPathsEqual(std::string_view a, std::string_view b) {
    return RegistryNamesEqual(a, b);
}

std::string NormaliseKeyPath(std::string_view key) {
    std::string path;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] == '\\' && (path.empty() || path.back() == '\\'))
            continue;
        path += key[i];
    }
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path;
}

// --- file format -------------------------------------------------------------------------------

std::string Quote(std::string_view text) {
    // Escapes quote and backslash with a backslash, newline as \n, and other control bytes and DEL
    // as \x with two lowercase hex digits. Bytes from 0x80 up pass unchanged. No entry ever holds
    // a raw newline, so each one fits on a single line.
    static const char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out + '"';
}

// Reads a quoted text starting at line[pos] (the opening quote); pos ends after the closing quote.
std::optional<std::string> Unquote(std::string_view line, std::size_t& pos) {
    // A backslash before any other character yields that character, and \x without two hex digits
    // yields 'x'. A missing closing quote or a lone backslash at the end gives nullopt.
    if (pos >= line.size() || line[pos] != '"')
        return std::nullopt;
    std::string out;
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++pos >= line.size())
            return std::nullopt;
        if (line[pos] == 'n') {
            out += '\n';
        } else if (line[pos] == 'x' && pos + 2 < line.size() && HexDigitValue(line[pos + 1]) >= 0 &&
                   HexDigitValue(line[pos + 2]) >= 0) {
            out += static_cast<char>(HexDigitValue(line[pos + 1]) * 16 + HexDigitValue(line[pos + 2]));
            pos += 2;
        } else {
            out += line[pos];
        }
    }
    return std::nullopt;
}

std::optional<RegistryValue> ParseValueText(std::string_view text) {
    // The value text must be consumed exactly, so a string with anything after its closing quote
    // is rejected.
    if (text.starts_with("\"")) {
        std::size_t pos = 0;
        auto value = Unquote(text, pos);
        if (!value || pos != text.size())
            return std::nullopt;
        return RegistryValue::String(std::move(*value));
    }
    if (text.starts_with("dword:")) {
        text.remove_prefix(6);
        // Exactly eight hex digits, as FormatValueText writes them; dword:000000ff reads as 255.
        if (text.size() != 8)
            return std::nullopt;
        std::uint32_t dword = 0;
        for (char c : text) {
            if (HexDigitValue(c) < 0)
                return std::nullopt;
            dword = dword * 16 + static_cast<std::uint32_t>(HexDigitValue(c));
        }
        return RegistryValue::Dword(dword);
    }
    if (text.starts_with("hex:")) {
        text.remove_prefix(4);
        std::vector<std::uint8_t> bytes;
        // Each pair of hex digits must be followed by a comma or the end. "hex:" alone is an empty
        // binary, and a lone digit rejects the whole value.
        for (std::size_t i = 0; i < text.size(); i += 3) {
            if (i + 1 >= text.size() || HexDigitValue(text[i]) < 0 || HexDigitValue(text[i + 1]) < 0 ||
                (i + 2 < text.size() && text[i + 2] != ','))
                return std::nullopt;
            bytes.push_back(
                static_cast<std::uint8_t>(HexDigitValue(text[i]) * 16 + HexDigitValue(text[i + 1])));
        }
        return RegistryValue::Binary(std::move(bytes));
    }
    return std::nullopt;
}

// Inverse of ParseValueText. 255 becomes dword:000000ff, and the bytes {0x01, 0xAB} become
// hex:01,ab.
std::string FormatValueText(const RegistryValue& value) {
    static const char kHex[] = "0123456789abcdef";
    switch (value.type) {
    case RegistryType::String:
        return Quote(value.text);
    case RegistryType::Dword: {
        std::string out = "dword:";
        for (int shift = 28; shift >= 0; shift -= 4)
            out += kHex[(value.dword >> shift) & 15];
        return out;
    }
    case RegistryType::Binary: {
        std::string out = "hex:";
        for (std::size_t i = 0; i < value.bytes.size(); ++i) {
            if (i > 0)
                out += ',';
            out += kHex[value.bytes[i] >> 4];
            out += kHex[value.bytes[i] & 15];
        }
        return out;
    }
    }
    return {};
}

// Parses line by line and drops what it cannot read: a line that is neither a well-formed ["path"]
// header nor a "name"=value line under a key, and any value that fails to parse.
KeyList ParseFile(std::string_view content) {
    KeyList keys;
    while (!content.empty()) {
        const auto end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
        // The header needs at least one character between the brackets, and its quoted path must
        // end right before the final ']'.
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            std::size_t pos = 1;
            auto path = Unquote(line, pos);
            if (path && pos == line.size() - 1)
                keys.push_back(Key{NormaliseKeyPath(*path), {}});
            continue;
        }
        if (keys.empty() || !line.starts_with("\""))
            continue;
        std::size_t pos = 0;
        auto name = Unquote(line, pos);
        if (!name || pos >= line.size() || line[pos] != '=')
            continue;
        if (auto value = ParseValueText(line.substr(pos + 1)))
            keys.back().values.push_back(NamedValue{std::move(*name), std::move(*value)});
    }
    return keys;
}

// Writes keys and values in list order, so creation order survives each rewrite; the subkey order
// reported by EnumSubKeys comes from this.
std::string FormatFile(const KeyList& keys) {
    std::string out(kFileHeader);
    out += '\n';
    for (const Key& key : keys) {
        out += '[' + Quote(key.path) + "]\n";
        for (const NamedValue& value : key.values)
            out += Quote(value.name) + '=' + FormatValueText(value.value) + '\n';
    }
    return out;
}

// --- file access -------------------------------------------------------------------------------

std::optional<std::string> ReadWholeFile(const std::string& path) {
    // A missing file reads as an empty store, so the first change can create it. Any other open or
    // read error gives nullopt, which Modify treats as failure instead of overwriting.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return errno == ENOENT ? std::optional<std::string>(std::string()) : std::nullopt;
    std::string content;
    char buffer[8192];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        content.append(buffer, count);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    return content;
}

// Holds the lock file of a store for one read-modify-write.
class FileLock {
public:
    // The lock lives on a separate file that changes leave in place, not on the store file that
    // each write replaces. flock waits until the lock is free; if it fails, Held() is false.
    explicit FileLock(const std::string& storePath) {
        m_fd = ::open((storePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FileLock() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Linear and case-insensitive; callers pass an already normalised path. The const overload shares
// this body.
Key* FindKey(KeyList& keys, std::string_view path) {
    for (Key& key : keys) {
        if (KeyPathsEqual(key.path, path))
            return &key;
    }
    return nullptr;
}

const Key* FindKey(const KeyList& keys, std::string_view path) {
    return FindKey(const_cast<KeyList&>(keys), path);
}

// Adds each missing ancestor before the key itself, so A\B\C on an empty list adds A, A\B and
// A\B\C in that order. The returned reference points into the vector and stays valid only until
// the next push_back.
Key& EnsureKey(KeyList& keys, const std::string& path) {
    for (std::size_t slash = path.find('\\'); slash != std::string::npos;
         slash = path.find('\\', slash + 1)) {
        if (FindKey(keys, path.substr(0, slash)) == nullptr)
            keys.push_back(Key{path.substr(0, slash), {}});
    }
    if (Key* key = FindKey(keys, path))
        return *key;
    keys.push_back(Key{path, {}});
    return keys.back();
}

// candidate must be parent, a backslash, then exactly one more level. With parent A, a\B matches,
// while A\B\C and AB do not.
bool IsDirectChild(std::string_view parent, std::string_view candidate) {
    if (candidate.size() <= parent.size() + 1 || candidate[parent.size()] != '\\')
        return false;
    if (!KeyPathsEqual(candidate.substr(0, parent.size()), parent))
        return false;
    return candidate.find('\\', parent.size() + 1) == std::string_view::npos;
}

// Readers take neither lock and parse the file as it stands; an unreadable file reads as an empty
// store.
KeyList LoadKeys(const std::string& path) {
    if (path.empty())
        return {};
    const auto content = ReadWholeFile(path);
    return content ? ParseFile(*content) : KeyList();
}

// Runs one change under both locks; false when the store cannot be read or written.
template <typename Change>
bool Modify(const std::string& path, Change&& change) {
    if (path.empty())
        return false;
    std::lock_guard guard(g_storeMutex);
    FileLock lock(path);
    if (!lock.Held())
        return false;
    // The file is read again under the lock, so a change another process made since this one last
    // read is kept.
    const auto content = ReadWholeFile(path);
    if (!content)
        return false;
    KeyList keys = ParseFile(*content);
    // A change that returns false leaves the file untouched.
    if (!change(keys))
        return false;
    return ReplaceFileWhole(path, FormatFile(keys), 0600, true);
}

} // namespace

// Walks both texts by code point, so names of different byte lengths can still match; they are
// equal only when both run out together. Example: C5 90 (0x150) and C5 91 (0x151) both fold to
// 0x151.
bool RegistryNamesEqual(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (FoldCase(NextCodePoint(a, i)) != FoldCase(NextCodePoint(b, j)))
            return false;
    }
    return i == a.size() && j == b.size();
}

RegistryStore::RegistryStore(std::string filePath) : m_filePath(std::move(filePath)) {}

std::string RegistryStore::UserStorePath() {
    const std::string dir = UserConfigDir();
    // An empty path makes every load an empty store and every change fail in Modify.
    return dir.empty() ? std::string() : dir + "/registry.reg";
}

// Loads and parses the whole file on each call; the first value whose name matches wins.
std::optional<RegistryValue> RegistryStore::Read(std::string_view key, std::string_view name) const {
    const KeyList keys = LoadKeys(m_filePath);
    const Key* found = FindKey(keys, NormaliseKeyPath(key));
    if (found == nullptr)
        return std::nullopt;
    for (const NamedValue& value : found->values) {
        if (RegistryNamesEqual(value.name, name))
            return value.value;
    }
    return std::nullopt;
}

bool RegistryStore::KeyExists(std::string_view key) const {
    const KeyList keys = LoadKeys(m_filePath);
    return FindKey(keys, NormaliseKeyPath(key)) != nullptr;
}

// Names keep the case they were created with and are given relative to the parent.
std::vector<std::string> RegistryStore::EnumSubKeys(std::string_view key) const {
    const KeyList keys = LoadKeys(m_filePath);
    const std::string parent = NormaliseKeyPath(key);
    std::vector<std::string> names;
    for (const Key& candidate : keys) {
        if (IsDirectChild(parent, candidate.path))
            names.push_back(candidate.path.substr(parent.size() + 1));
    }
    return names;
}

// A matching name keeps its stored spelling and only its value changes; a new name is appended
// after the others.
bool RegistryStore::Write(std::string_view key, std::string_view name, const RegistryValue& value) {
    const std::string path = NormaliseKeyPath(key);
    return Modify(m_filePath, [&](KeyList& keys) {
        Key& target = EnsureKey(keys, path);
        for (NamedValue& existing : target.values) {
            if (RegistryNamesEqual(existing.name, name)) {
                existing.value = value;
                return true;
            }
        }
        target.values.push_back(NamedValue{std::string(name), value});
        return true;
    });
}

bool RegistryStore::CreateKey(std::string_view key) {
    const std::string path = NormaliseKeyPath(key);
    return Modify(m_filePath, [&](KeyList& keys) {
        EnsureKey(keys, path);
        return true;
    });
}

// Deleting from a key that does not exist still creates that key and its parents through
// EnsureKey, and rewrites the file.
bool RegistryStore::DeleteValue(std::string_view key, std::string_view name) {
    const std::string path = NormaliseKeyPath(key);
    return Modify(m_filePath, [&](KeyList& keys) {
        auto& values = EnsureKey(keys, path).values;
        std::erase_if(values, [&](const NamedValue& value) { return RegistryNamesEqual(value.name, name); });
        return true;
    });
}

// When the change returns false the file stays as it was. The erase removes the key entry, and its
// values go with it.
bool RegistryStore::DeleteKey(std::string_view key) {
    const std::string path = NormaliseKeyPath(key);
    return Modify(m_filePath, [&](KeyList& keys) {
        if (FindKey(keys, path) == nullptr)
            return false;
        for (const Key& candidate : keys) {
            if (IsDirectChild(path, candidate.path))
                return false;
        }
        std::erase_if(keys, [&](const Key& candidate) { return KeyPathsEqual(candidate.path, path); });
        return true;
    });
}

} // namespace plat
