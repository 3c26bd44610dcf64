// Makes the address list pages (MAC blacklist and aging, port security, MAC
// filters, static MACs, multicast filters) and the warning pages (events,
// fault alarm, SMTP, syslog settings) known to the page tree builder.
#pragma once

void RegisterAddressWarningPages();
