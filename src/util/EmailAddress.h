#pragma once

#include <string_view>

namespace talemoot {

// The syntax of one mail address (RFC 5322 addr-spec): a local part, "@" and a domain.
// The local part is dot-separated atoms or one quoted string; the domain is dot-separated
// atoms or a bracketed literal. Display names, comments, folding white space outside
// quotes and the obsolete forms are not accepted.
class EmailAddress {
public:
    static bool Valid(std::string_view email);
};

} // namespace talemoot
