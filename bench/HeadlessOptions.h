#pragma once

#include "AppScene.h"

#include <filesystem>

namespace talemoot::bench {

// The app's options for its own scene headless: the data folder, and a credential store of the
// bench's own in place of the device's keyring.
inline app::AppOptions HeadlessOptions(const std::filesystem::path& dataFolder,
                                       platform::CredentialStore& credentials) {
    app::AppOptions options;
    options.dataFolder = dataFolder;
    options.credentials = &credentials;
    return options;
}

} // namespace talemoot::bench
