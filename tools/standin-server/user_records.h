#pragma once
// The user account as the sign-in, e-mail, category and logout replies carry it, the
// signed-in profile of getprofile, and the registration step they report.

#include "tools/standin-server/backend.h"

#include <cstdint>
#include <optional>
#include <string>

namespace standin {

// The members of the user record family; each has its own subset of the keys.
enum class UserShape { VerifyPhone, EmailSendOtp, EmailResendOtp, CategorySave, Logout };

std::optional<Json> loadUser(Database& db, std::int64_t userId);

// The user object of a reply. `token` goes into `userToken` (only the reply that opens the
// session carries it); one-time codes are never echoed.
Json userRecord(Database& db, const Json& user, UserShape shape, const std::optional<std::string>& token = {});
// The user object of the e-mail verification reply, with its own keys and order.
Json emailVerifiedUser(Database& db, const Json& user);
// The `profile` object of getprofile.
Json profileRecord(Database& db, const Json& user);

// 1: the e-mail step comes next; 2: the category step; 3: signed up, profile to complete;
// 4: complete.
int registrationStep(Database& db, const Json& user);

bool isBusinessRole(const std::string& loginType);

} // namespace standin
