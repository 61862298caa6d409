// The parsers of outside bytes against answers built to make them slow: lone '<' and '&' in XML,
// chunked HTTP answers in small pieces and chunk sizes that would wrap, archives that claim more
// than they hold. Each runs at 256 KiB, 1 MiB and 2 MiB; linear work shows as times that grow with
// the size, not with its square. Buffers of several MiB come fresh from the system on every run, so
// the 2 MiB column includes their page faults; GLIBC_TUNABLES=glibc.malloc.mmap_threshold=268435456
// keeps them in the heap and shows the parsers alone.
#include "net/CHttpAnswer.h"
#include "net/CQuerySlot.h"
#include "net/XmlText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace {

// Best of five runs, in milliseconds.
double TimeMs(const std::function<void()>& work) {
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

std::string Repeat(const std::string& part, std::size_t size) {
    std::string text;
    while (text.size() < size)
        text += part;
    text.resize(size);
    return text;
}

void FeedInPieces(const std::string& answer, std::size_t piece) {
    CHttpAnswer reader;
    for (std::size_t at = 0; at < answer.size() && reader.State() == CHttpAnswer::Progress::Incomplete;
         at += piece)
        reader.Add(std::string_view(answer).substr(at, piece));
    reader.EndOfStream();
}

std::string ChunkedAnswer(std::size_t size) {
    std::string answer = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const std::string chunk = "400\r\n" + std::string(1024, 'x') + "\r\n";
    while (answer.size() < size)
        answer += chunk;
    return answer + "0\r\n\r\n";
}

// A zip archive written with minizip into a memory block.
std::string MakeArchive(const std::vector<std::pair<std::string, std::string>>& entries) {
    char path[] = "/tmp/korvanta-bench-XXXXXX";
    const int descriptor = mkstemp(path);
    close(descriptor);
    zipFile archive = zipOpen(path, APPEND_STATUS_CREATE);
    for (const auto& [name, contents] : entries) {
        zipOpenNewFileInZip(archive, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(archive, contents.data(), static_cast<unsigned>(contents.size()));
        zipCloseFileInZip(archive);
    }
    zipClose(archive, nullptr);
    std::FILE* file = std::fopen(path, "rb");
    std::string bytes;
    char buffer[65536];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, count);
    std::fclose(file);
    std::remove(path);
    return bytes;
}

// A result whose rows entry claims `claimed` bytes in its directory.
std::string ClaimingArchive(std::uint32_t claimed) {
    std::string archive = MakeArchive({{"error_level", "0"},
                                       {"num_result_rows", "1"},
                                       {"num_fields", "1"},
                                       {"field_names", std::string("a\0", 2)},
                                       {"result_rows", std::string("1\0", 2)}});
    const std::size_t header = archive.rfind(std::string("PK\x01\x02", 4));
    for (int i = 0; i < 4; ++i)
        archive[header + 24 + i] = static_cast<char>((claimed >> (8 * i)) & 0xFF);
    return archive;
}

} // namespace

int main() {
    std::printf("%-44s %10s %10s %10s\n", "parser and input", "256 KiB", "1 MiB", "2 MiB");
    const std::size_t sizes[] = {256u << 10, 1u << 20, 2u << 20};
    // Each input is built before the clock starts; only the parser is timed.
    struct Row {
        const char* what;
        std::function<std::string(std::size_t size)> make;
        std::function<void(const std::string& input)> parse;
    };
    const auto findA = [](const std::string& text) {
        CSoapElement element;
        FindXmlElement(text, 0, "a", element);
    };
    const auto feed = [](const std::string& answer) { FeedInPieces(answer, 4096); };
    const Row rows[] = {
        {"XML search, lone '<' before the element",
         [](std::size_t size) { return Repeat("< ", size) + "<a>x</a>"; }, findA},
        {"XML text, lone '&' without ';'", [](std::size_t size) { return Repeat("&", size) + ";"; },
         [](const std::string& text) { DecodeXmlText(text); }},
        {"XML search, nested elements of one name",
         [](std::size_t size) { return Repeat("<a>", size / 2) + Repeat("</a>", size / 2); }, findA},
        {"HTTP, 1 KiB chunks read in 4 KiB pieces", ChunkedAnswer, feed},
        {"HTTP, chunk sizes near 2^64",
         [](std::size_t size) {
             return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" +
                    Repeat("FFFFFFFFFFFFFFFE\r\n", size) + "0\r\n\r\n";
         },
         feed},
        {"HTTP, headers that never end, 4 KiB pieces",
         [](std::size_t size) { return "HTTP/1.1 200 OK\r\n" + Repeat("X: y\r\n", size); }, feed},
        {"extended result, size claimed by the archive",
         [](std::size_t size) { return ClaimingArchive(static_cast<std::uint32_t>(size) * 350); },
         [](const std::string& archive) {
             CQuerySlot slot;
             slot.LoadResultArchive(archive.data(), archive.size());
         }},
        {"extended result, real rows",
         [](std::size_t size) {
             return MakeArchive({{"error_level", "0"},
                                 {"num_result_rows", std::to_string(size / 8)},
                                 {"num_fields", "2"},
                                 {"field_names", std::string("a\0b\0", 4)},
                                 {"result_rows", Repeat(std::string("123\0abc\0", 8), size)}});
         },
         [](const std::string& archive) {
             CQuerySlot slot;
             slot.LoadResultArchive(archive.data(), archive.size());
         }},
    };
    for (const Row& row : rows) {
        std::printf("%-44s", row.what);
        for (const std::size_t size : sizes) {
            const std::string input = row.make(size);
            std::printf(" %7.2f ms", TimeMs([&] { row.parse(input); }));
        }
        std::printf("\n");
    }
    return 0;
}
