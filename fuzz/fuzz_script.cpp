// Scenario scripts from any bytes: split into lines and words, and every word
// read as each kind of value the commands take.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<rc::ScriptLine> lines;
    int errorLine = 0;
    std::string error;
    rc::parseScript(text, lines, errorLine, error);
    for (const rc::ScriptLine& line : lines) {
        for (const std::string& word : line.words) {
            if (auto n = rc::parseNumber(word)) {
                rc::numbersMatch(*n, static_cast<float>(*n));
                rc::formatNumber(*n);
            }
            rc::parseInt(word);
            rc::parseBool(word);
            rc::parseDate(word);
            rc::inQuotes(word);
        }
    }
    return 0;
}
