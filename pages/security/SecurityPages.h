// Makes the security pages (802.1X, ACL, IP security, port security, MAC tables and filters) known to the page tree builder
// under their class names.
#pragma once

void RegisterSecurityPages();
