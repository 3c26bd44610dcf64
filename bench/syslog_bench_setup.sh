#!/bin/sh
# Installs rsyslogd, the peer of bench/syslog_bench, when it is missing.
set -e
if ! command -v rsyslogd >/dev/null 2>&1 && [ ! -x /usr/sbin/rsyslogd ]; then
    apt-get install -y rsyslog
fi
