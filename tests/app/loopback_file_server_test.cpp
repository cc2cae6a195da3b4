// The runner's file server keeps every request inside its folder, whatever the
// URL (the feed chooses the URLs the game asks for).
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/loopback_file_server.h"

namespace rc::test {
namespace {

TEST(LoopbackFileServerTest, RequestPathsStayInsideTheFolder) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("rc_files_" + std::to_string(::getpid()));
    fs::create_directories(root / "served" / "games");
    std::ofstream(root / "served" / "games" / "getjson") << "{}";
    std::ofstream(root / "secret.txt") << "no";
    fs::create_symlink(root / "secret.txt", root / "served" / "link.txt");
    const fs::path served = root / "served";

    EXPECT_EQ(LoopbackFileServer::fileFor(served, "/games/getjson"), served / "games" / "getjson");
    EXPECT_EQ(LoopbackFileServer::fileFor(served, "/./games//getjson"), served / "games" / "getjson");
    const char* refused[] = {"/../secret.txt", "/games/../../secret.txt", "/", "", "/games",
                             "/nothing", "/link.txt", "/games\\getjson"};
    for (const char* path : refused) EXPECT_EQ(LoopbackFileServer::fileFor(served, path), fs::path()) << path;
    EXPECT_EQ(LoopbackFileServer::fileFor(served, std::string_view("/games/getjson\0x", 16)), fs::path());
    fs::remove_all(root);
}

}  // namespace
}  // namespace rc::test
