#include "FuzzInput.h"
#include "sync/StringMap.h"

#include <algorithm>
#include <string>

// A string map's text form as a record value carries it, then every typed getter on each key.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talemoot;
    const StringMap map = StringMap::Parse(fuzz::Text(data, size));
    const std::string text = map.ToString();
    fuzz::Check(StringMap::Parse(text) == map, "a map read back equal from its text form");
    // Pairs are joined by ";", each key before its ":".
    for (std::size_t start = 0; text != "none" && start < text.size();) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string key = text.substr(start, text.find(':', start) - start);
        (void)map.Get(key);
        (void)map.GetInt(key);
        (void)map.GetAbilityType(key);
        (void)map.GetBool(key);
        (void)map.GetColor(key);
        (void)map.GetList(key);
        (void)map.GetConditions(key);
        (void)map.GetIntArray(key);
        start = end + 1;
    }
    return 0;
}
