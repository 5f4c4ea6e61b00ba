/*
 * Reads a sign-in reply from JSON text. The player's members and the token sit side by side in one
 * object, so the same root is read twice: by Player::ReadJson and then for the token.
 */
#include "sync/SignInUpResponse.h"

#include "sync/JsonFields.h"

namespace talemoot {

std::optional<SignInUpResponse> SignInUpResponse::FromJson(std::string_view text) {
    return JsonFields::FromText(text, "sign-in reply",
                                [](const simdjson::dom::element& root, std::string& problem) {
                                    simdjson::dom::object object;
                                    SignInUpResponse reply;
                                    auto player = Player::ReadJson(root, problem);
                                    if (!player || !JsonFields::AsObject(root, object, problem) ||
                                        !JsonFields::Read(object, "token", reply.token, problem)) {
                                        // Spelled out with its type because both returns of the
                                        // lambda must have the same one.
                                        return std::optional<SignInUpResponse>();
                                    }
                                    // Assigns the Player part alone, which leaves the token read
                                    // just before untouched.
                                    static_cast<Player&>(reply) = std::move(*player);
                                    return std::optional<SignInUpResponse>(std::move(reply));
                                });
}

} // namespace talemoot
