// Texts that several pages share (message boxes and per-device row texts).
#pragma once

#include "protocol/VeskTypes.h"

#include <QString>

namespace Pages {

// Message-box texts; each is an inline const, so every file that includes this header shares one
// object per name.
inline const QString kRetrieveFailed = QStringLiteral("Retrieve device info failed!");
inline const QString kEntryExists = QStringLiteral("Entry already exists!");
inline const QString kEntryNotFound = QStringLiteral("Entry not found!");
inline const QString kDuplicatedPorts = QStringLiteral("Duplicated Ports!");

// Texts a page puts in a device's row to show the state of its request; every page that includes
// this header shows the same wording.
inline const QString kRowSending = QStringLiteral("Sending request");
inline const QString kRowTransmitting = QStringLiteral("Transmitting");
inline const QString kRowSendFailed = QStringLiteral("Fail to send request");
inline const QString kRowNoDevice = QStringLiteral("Initialize Error");
inline const QString kRowDone = QStringLiteral("Done");
inline const QString kRowTimeout = QStringLiteral("Timeout");
inline const QString kRowError = QStringLiteral("Error");
inline const QString kRowWritingFlash = QStringLiteral("Writing flash");

// "Error: 0x%04x".
QString ErrorText(Vesk::u16 status);

} // namespace Pages
