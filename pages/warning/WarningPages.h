// Makes the warning pages (events, fault relay, SMTP, syslog) known to the page tree builder
// under their class names.
#pragma once

void RegisterWarningPages();
