#include "screens/common/ExternalLink.h"

#include "platform/Url.h"
#include "platform/UrlOpener.h"
#include "sync/ErrorLogger.h"

#include <string>

namespace talemoot {

bool OpenExternalUrl(platform::UrlOpener& opener, std::string_view url) {
    if (!platform::IsWebUrl(url)) {
        // Without its query: the address may carry something that is not ours to log.
        ErrorLogger::Log("refused to open an address that is not a web address: " +
                         std::string(platform::UrlWithoutQuery(url)));
        return false;
    }
    opener.Open(url);
    return true;
}

} // namespace talemoot
