// Script commands of the simulated ad SDK and the network. They come with the
// ad SDK kit and the web-request simulation; until then a script that uses them
// stops with a script error that says so. When `net` comes: the part of a URL
// after the prefix names a file and must stay inside DIR (refuse "..", absolute
// paths and NUL bytes), since the game chooses the URLs.
#include "app/scenario_runner.h"

namespace rc {

void addAdAndNetworkCommands(ScenarioRunner& runner) {
    const std::pair<const char*, const char*> later[] = {
        {"ads", "ads interstitial|rewarded ready|fail|none | ads reward [AMOUNT TYPE] | ads close"},
        {"net", "net FROM-URL-PREFIX DIR"},
        {"reachable", "reachable true|false"},
        {"expect ad", "expect ad interstitial|rewarded|banner|bigbanner shown|hidden"},
        {"expect shows", "expect shows interstitial|rewarded|card N"},
    };
    for (const auto& [name, usage] : later) {
        runner.addCommand(name, usage, [name = std::string(name)](const Args&) {
            throw ScriptError{inQuotes(name) + " is not supported yet"};
        });
    }
}

}  // namespace rc
