// The one login prompt of the main window's Login action, the pages and the
// wizards: asks the shell for the user name and password and turns them into
// the login digest that the switches check.
#pragma once

#include "protocol/VeskTypes.h"

class TModuleCallback;

// False, with the digest untouched, when the prompt is cancelled or the user
// name is empty. Either way the typed password is
// wiped from every buffer it was copied into before this returns.
bool AskLoginDigest(TModuleCallback& shell, Vesk::u8 digest[16]);
