// A real HTTP server on 127.0.0.1 that answers GETs with files from a folder,
// for the scenario command `net`: the game's web requests reach it over the
// loopback, never a short cut through the request layer. It listens on a free
// port in a thread of its own and stops (and joins) when destroyed.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

class World;

class LoopbackFileServer {
public:
    /// Starts serving `folder`; port() is 0 when no port could be had.
    explicit LoopbackFileServer(std::filesystem::path folder);
    ~LoopbackFileServer();
    LoopbackFileServer(const LoopbackFileServer&) = delete;
    LoopbackFileServer& operator=(const LoopbackFileServer&) = delete;

    int port() const { return port_; }
    /// The file a request path names inside the folder; empty when the path could
    /// leave it (".." steps, NUL bytes, a backslash) or names nothing.
    static std::filesystem::path fileFor(const std::filesystem::path& folder, std::string_view requestPath);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

/// The servers a scenario run started, stopped with its world.
struct LoopbackServers {
    explicit LoopbackServers(World&) {}
    std::vector<std::unique_ptr<LoopbackFileServer>> servers;
};

}  // namespace rc
