/*
 * Checks a link and hands it to a replaceable opener, which either records it or starts a helper
 * program for it. openLink runs linkProblem first and stops at a refusal, so its true result means
 * the link was handed over, not that a helper started. SystemLinkOpener keeps the pid of each
 * helper it starts, and reap drops the finished ones without blocking, before each new start and
 * on destruction.
 */
#include "engine/services/app_services.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/services/log.h"

extern char** environ;

namespace rc {

namespace {

constexpr std::size_t kMaxLinkLength = 8192;
constexpr std::string_view kSchemes[] = {"http", "https", "market", "itms-apps"};

// Folds ASCII letters only, whatever the locale: "HTTPS" becomes "https" and other bytes stay as
// they are.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

// ---- SystemLinkOpener ----

SystemLinkOpener::SystemLinkOpener(Log* log, std::string program) : log_(log), program_(std::move(program)) {}

SystemLinkOpener::~SystemLinkOpener() { reap(); }

std::size_t SystemLinkOpener::reap() {
    // With WNOHANG a helper still running gives 0, so its pid stays listed; an interrupted wait
    // keeps it too, for the next call.
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        // r == pid: finished and reaped; r < 0: not ours any more (ECHILD).
        return r == pid || (r < 0 && errno != EINTR);
    });
    return children_.size();
}

void SystemLinkOpener::open(const std::string& url) {
    reap();
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    if (posix_spawn_file_actions_init(&actions) != 0) return;
    if (posix_spawnattr_init(&attr) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return;
    }
    // The helper must not read the console's input nor write into its output.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Keeps the helper from inheriting descriptors 3 and up; the call exists only from glibc 2.34
    // on.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    // Default signal handling and mask, and its own process group, so the
    // game's own settings (or a Ctrl-C at the console) do not carry over.
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setpgroup(&attr, 0);
    // The attributes set above take effect only when their flags are named here.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

    // argv needs writable char pointers, hence the copies. The link stays one argument, so '&' or
    // ';' in it has no special meaning.
    std::string arg0 = program_;
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = -1;
    // posix_spawnp returns the error number, so rc rather than errno goes to strerror.
    const int rc = posix_spawnp(&pid, program_.c_str(), &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc == 0)
        children_.push_back(pid);
    else if (log_)
        log_->error("openLink: cannot start " + program_ + ": " + std::strerror(rc));
}

// ---- AppServices ----

AppServices::AppServices(Log& log, std::unique_ptr<LinkOpener> opener)
    : log_(log), opener_(opener ? std::move(opener) : std::make_unique<RecordingLinkOpener>()) {}

// Null falls back to a recorder, so linkOpener() can always dereference. The old opener is
// destroyed here, ending references to it.
void AppServices::setLinkOpener(std::unique_ptr<LinkOpener> opener) {
    opener_ = opener ? std::move(opener) : std::make_unique<RecordingLinkOpener>();
}

std::string AppServices::linkProblem(std::string_view url) {
    if (url.empty()) return "the link is empty";
    if (url.size() > kMaxLinkLength) return "the link is longer than " + std::to_string(kMaxLinkLength) + " bytes";
    for (char ch : url) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return "the link holds a space or a control character";
    }
    const std::size_t sep = url.find("://");
    if (sep == std::string_view::npos) return "the link has no scheme://";
    const std::string scheme = lower(url.substr(0, sep));
    if (std::find(std::begin(kSchemes), std::end(kSchemes), scheme) == std::end(kSchemes))
        return "the scheme '" + Log::printable(url.substr(0, sep), 40) + "' is not allowed";
    const std::string_view rest = url.substr(sep + 3);
    if (rest.empty()) return "nothing follows '://'";
    if ((scheme == "http" || scheme == "https") && rest.find_first_of("/?#") == 0) return "the link names no host";
    return {};
}

bool AppServices::openLink(std::string_view url) {
    const std::string problem = linkProblem(url);
    if (!problem.empty()) {
        log_.warning("openLink refused '" + Log::printable(url) + "': " + problem);
        return false;
    }
    // Set only after the check, so a refused link leaves the previous one in place.
    lastOpened_.assign(url);
    opener_->open(lastOpened_);
    return true;
}

}  // namespace rc
