// The file store (commands 18, 19, 31): one folder, and no path that leads out of it.

#include "tests/devserver/ResidentMemoryWatch.h"
#include "tests/devserver/StandInTest.h"
#include "tests/support/FileContents.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using DevServerFileStoreTest = StandInTest;

TEST_F(DevServerFileStoreTest, PutGetAndDeleteAFile) {
    StartServer();
    auto client = LoggedInClient();
    const std::string photo("\xFF\xD8 photo \0 bytes \xFF\xD9", 18);
    EXPECT_FALSE(client->Download(".\\0000000042.jpg").has_value()) << "not there yet";
    EXPECT_EQ(client->Upload(".\\0000000042.jpg", photo), 0);
    EXPECT_EQ(ReadFile(m_folder.FilePath("files/0000000042.jpg")), photo);
    // Each spelling of the same place reaches the same file.
    for (const char* path :
         {".\\0000000042.jpg", "./0000000042.jpg", "0000000042.jpg", ".\\.\\0000000042.jpg"})
        EXPECT_EQ(client->Download(path), photo) << path;
    EXPECT_EQ(client->Upload(".\\0000000042.jpg", "replaced"), 0);
    EXPECT_EQ(client->Download(".\\0000000042.jpg"), "replaced");
    EXPECT_EQ(client->Delete(".\\0000000042.jpg"), 0);
    EXPECT_FALSE(client->Download(".\\0000000042.jpg").has_value());
    EXPECT_NE(client->Delete(".\\0000000042.jpg"), 0) << "already gone";
}

TEST_F(DevServerFileStoreTest, WebFolderAndSubfoldersLiveUnderTheRoot) {
    StartServer();
    auto client = LoggedInClient();
    EXPECT_EQ(client->Upload("/var/www/TabloHost/firmimages/logo_0000000007.jpg", "logo"), 0);
    EXPECT_EQ(ReadFile(m_folder.FilePath("files/firmimages/logo_0000000007.jpg")), "logo");
    EXPECT_EQ(client->Upload(".\\cameras\\lane 2\\snap.jpg", "snap"), 0);
    EXPECT_EQ(client->Download("./cameras/lane 2/snap.jpg"), "snap");
}

TEST_F(DevServerFileStoreTest, PathsThatLeaveTheRootAreRefused) {
    StartServer();
    auto client = LoggedInClient();
    // A file just outside the root, and a link inside the root that points at the folder holding it.
    const std::string outside = m_folder.FilePath("outside.txt");
    std::ofstream(outside) << "secret";
    std::filesystem::create_directories(m_folder.FilePath("files"));
    std::filesystem::create_directory_symlink(m_folder.Path(), m_folder.FilePath("files/link"));
    // A folder beside the root whose name starts with the root's, and a link into it.
    std::filesystem::create_directories(m_folder.FilePath("files-twin"));
    const std::string twin = m_folder.FilePath("files-twin/secret.txt");
    std::ofstream(twin) << "twin secret";
    std::filesystem::create_directory_symlink(m_folder.FilePath("files-twin"),
                                              m_folder.FilePath("files/twin"));

    const std::string paths[] = {
        "..\\outside.txt",
        ".\\..\\outside.txt",
        "../outside.txt",
        ".\\sub\\..\\..\\outside.txt",
        ".\\link\\outside.txt",
        "link/files/../outside.txt",
        ".\\twin\\secret.txt",
        "twin/secret.txt",
        outside,
        "C:\\outside.txt",
        "/var/www/TabloHost/firmimages/../../outside.txt",
        ".\\.hidden",
        "",
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(client->Download(path).has_value());
        EXPECT_NE(client->Upload(path, "overwritten"), 0);
        EXPECT_NE(client->Delete(path), 0);
    }
    EXPECT_EQ(ReadFile(outside), "secret");
    EXPECT_EQ(ReadFile(twin), "twin secret");
    std::set<std::string> besideTheRoot;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
        besideTheRoot.insert(entry.path().filename());
    EXPECT_EQ(besideTheRoot, (std::set<std::string>{"files", "files-twin", "outside.txt"}));
    EXPECT_FALSE(std::filesystem::exists(m_folder.FilePath("files/sub")));
    EXPECT_EQ(client->Command(26), 0) << "the link stays up";
}

TEST_F(DevServerFileStoreTest, UploadOverTheCapIsRefused) {
    ServerOptions options = DefaultOptions();
    options.maxUploadBytes = 1000;
    StartServer(options);
    auto client = LoggedInClient();
    EXPECT_EQ(client->Upload(".\\fits.bin", std::string(1000, 'a')), 0);
    // Declared beyond the cap: refused before the bytes are taken, and the link ends.
    ASSERT_TRUE(client->Send(std::string(1, 18) + ".\\big.bin" + std::string(1, '\0') +
                             std::string("\xE9\x03\x00\x00", 4)));
    EXPECT_EQ(client->ReceiveOnce(1), std::string(1, '\x01'));
    EXPECT_TRUE(client->ServerClosed());
    EXPECT_FALSE(std::filesystem::exists(m_folder.FilePath("files/big.bin")));
}

// Files in the store root whose names start with `prefix`, and how many of them hold `size` bytes.
std::pair<int, int> FilesStartingWith(const std::string& root, const std::string& prefix,
                                      std::uintmax_t size) {
    int count = 0;
    int ofSize = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
        if (entry.path().filename().string().rfind(prefix, 0) != 0)
            continue;
        // The server may remove an upload between the listing and this look: it is gone then.
        const std::uintmax_t bytes = std::filesystem::file_size(entry.path(), error);
        if (error)
            continue;
        ++count;
        ofSize += bytes == size ? 1 : 0;
    }
    return {count, ofSize};
}

TEST_F(DevServerFileStoreTest, UploadsTakeMemoryOnlyAsTheirBytesArrive) {
    StartServer();
    const std::string root = m_folder.FilePath("files");
    constexpr int kUploads = 8;
    constexpr std::uint32_t kDeclared = 64u << 20; // the default cap
    constexpr std::size_t kSent = 1024;
    ResidentMemoryWatch memory;
    std::vector<std::unique_ptr<WireClient>> clients;
    for (int i = 0; i < kUploads; ++i) {
        clients.push_back(LoggedInClient());
        std::string frame = std::string(1, 18) + ".\\big" + std::to_string(i) + ".bin" + std::string(1, '\0');
        for (int shift = 0; shift < 32; shift += 8)
            frame.push_back(static_cast<char>((kDeclared >> shift) & 0xFF));
        ASSERT_TRUE(clients.back()->Send(frame + std::string(kSent, 'x')));
    }
    // What has arrived goes to hidden files in the store as it comes.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (FilesStartingWith(root, ".big", kSent).second < kUploads &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(FilesStartingWith(root, ".big", kSent).second, kUploads);
    EXPECT_LT(memory.PeakGrowth(), std::size_t{64} << 20) << "declared: " << kUploads << " x 64 MiB";

    // Connections that end in the middle of an upload leave nothing behind.
    clients.clear();
    const auto cleanUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (FilesStartingWith(root, ".big", kSent).first > 0 && std::chrono::steady_clock::now() < cleanUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(FilesStartingWith(root, ".big", kSent).first, 0);
    EXPECT_EQ(FilesStartingWith(root, "big", kSent).first, 0);
}

} // namespace
