// Device services the game calls: open a link, quit, keep the screen awake,
// network reachability and toast messages.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

class Log;

/// Hands an accepted link to the device.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    /// `url` has passed AppServices' checks.
    virtual void open(const std::string& url) = 0;
};

/// Records the links instead of opening them: for tests and scenario runs.
class RecordingLinkOpener : public LinkOpener {
public:
    void open(const std::string& url) override { opened_.push_back(url); }
    /// Every link handed over, oldest first.
    const std::vector<std::string>& opened() const { return opened_; }
    /// The newest link, or "" when none.
    std::string last() const { return opened_.empty() ? std::string() : opened_.back(); }

private:
    std::vector<std::string> opened_;
};

/// Opens links with the desktop's `xdg-open URL`, started with posix_spawnp
/// and an argument vector (never a shell), without waiting for it. Finished
/// helpers are reaped on later calls and on destruction, so none is left a
/// zombie for long; only our own children are waited for.
class SystemLinkOpener : public LinkOpener {
public:
    /// `log` (optional) hears when the helper cannot be started.
    explicit SystemLinkOpener(Log* log = nullptr, std::string program = "xdg-open");
    ~SystemLinkOpener() override;
    SystemLinkOpener(const SystemLinkOpener&) = delete;
    SystemLinkOpener& operator=(const SystemLinkOpener&) = delete;

    void open(const std::string& url) override;
    /// Reaps helpers that have finished; returns how many are still running.
    std::size_t reap();

private:
    Log* log_;
    std::string program_;
    std::vector<pid_t> children_;
};

/// The device services. Main thread only; nothing here throws.
class AppServices {
public:
    /// Refusals are logged to `log`. Links go to `opener`; by default a
    /// RecordingLinkOpener, so tests and scripts never start a browser (the
    /// interactive runner installs a SystemLinkOpener).
    explicit AppServices(Log& log, std::unique_ptr<LinkOpener> opener = nullptr);

    /// Opens `url` when it is an http://, https://, market:// or itms-apps://
    /// link (scheme in any case) with something after "://", and holds no
    /// space or control character. Otherwise logs the refusal and returns false.
    bool openLink(std::string_view url);
    /// Why `url` would be refused, or "" when it would be opened.
    static std::string linkProblem(std::string_view url);
    /// The newest link opened, or "" when none.
    const std::string& lastOpened() const { return lastOpened_; }
    void setLinkOpener(std::unique_ptr<LinkOpener> opener);
    LinkOpener& linkOpener() { return *opener_; }

    /// Asks the program to end; the runner acts on it.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    void setKeepScreenAwake(bool awake) { keepScreenAwake_ = awake; }
    bool keepScreenAwake() const { return keepScreenAwake_; }

    /// Whether the network can be reached (a setting; true by default).
    bool reachable() const { return reachable_; }
    void setReachable(bool reachable) { reachable_ = reachable; }

    /// Shows a short message to the player; recorded, not logged.
    void toast(std::string_view text) { toasts_.emplace_back(text); }
    /// Every toast shown, oldest first.
    const std::vector<std::string>& toasts() const { return toasts_; }

private:
    Log& log_;
    std::unique_ptr<LinkOpener> opener_;
    std::string lastOpened_;
    std::vector<std::string> toasts_;
    bool quitRequested_ = false;
    bool keepScreenAwake_ = false;
    bool reachable_ = true;
};

}  // namespace rc
