/*
 * Checks what a credential store does when no keyring answers: the session bus address points
 * nowhere while the test runs, and one log collects what the store reports. Two stores share that
 * log and the name talemoot-test. The second is made after the first is destroyed, so a value it
 * found would have had to outlive the first.
 */
#include "ports/KeychainCredentialStore.h"

#include "platform/DiagnosticLog.h"

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>
#include <gtest/gtest.h>
#include <string>

namespace talemoot::app {

namespace {

// No keyring can answer while it lives: the session bus is nowhere.
class NoKeyring {
public:
    NoKeyring() { qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"); }
    ~NoKeyring() {
        saved.isNull() ? qunsetenv("DBUS_SESSION_BUS_ADDRESS") : qputenv("DBUS_SESSION_BUS_ADDRESS", saved);
    }

private:
    // Initialised before the constructor body runs, so it holds the address from before the
    // override. A null value means the variable was not set, and the destructor then unsets it
    // again.
    QByteArray saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
};

} // namespace

TEST(KeychainCredentialStore, WithoutAKeyringTheTokenStaysInMemoryOnlyAndThatIsLoggedOnce) {
    const NoKeyring noKeyring;
    platform::MemoryDiagnosticLog log;
    const std::string token = "tok-7f3a-secret";
    {
        KeychainCredentialStore store("talemoot-test", log);
        EXPECT_EQ(store.Read("token"), std::nullopt);
        store.Write("token", token);
        store.Write("other", "second");
        EXPECT_EQ(store.Read("token"), token);
        store.Delete("other");
        EXPECT_EQ(store.Read("other"), std::nullopt);
        EXPECT_EQ(store.Read("token"), token);
    }

    // The seven calls above may leave one warning between them, not one each.
    const auto warnings = log.Texts(platform::LogKind::warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("memory only"), std::string::npos) << warnings[0];
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.condition.find(token), std::string::npos) << line.condition;
    }

    KeychainCredentialStore later("talemoot-test", log);
    EXPECT_EQ(later.Read("token"), std::nullopt) << "memory only: gone with the store";
}

} // namespace talemoot::app
