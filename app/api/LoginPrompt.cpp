/*
 * Fills digest only when the dialog returns OK with a non-empty user name; the password is wiped
 * on either path before returning.
 */
#include "app/api/LoginPrompt.h"

#include "app/api/ModuleCallback.h"

#include "protocol/VeskCommands.h"
#include "protocol/VeskSecret.h"

#include <string>

bool AskLoginDigest(TModuleCallback& shell, Vesk::u8 digest[16])
{
    std::string user, password;
    const bool given = shell.AskLogin(&user, &password) && !user.empty();
    if (given)
        Vesk::MakeLoginDigest(user.c_str(), password.c_str(), digest);
    Vesk::WipeText(password);
    return given;
}
