// The device list file: Save Device writes the devices of the tree, Load
// Device feeds each listed device back as its Find reply, so that it takes
// the road of a discovered one.
#include "app/shell/MainForm.h"

#include "app/files/ConfigXml.h"
#include "app/files/DeviceListFile.h"
#include "app/shell/SessionHost.h"
#include "platform/qt/ShellServices.h"

#include "protocol/VeskCommands.h"

using namespace ConfigFile;

void TMainForm::EventOnSaveConfigExecute()
{
    const QString path = m_Services->GetSaveFileName(this, QString(), kDefaultName, kSaveFilter);
    if (path.isEmpty())
        return;
    Vesk::TDeviceList devices;
    GetAllDevices(devices);
    std::vector<TDeviceEntry> entries;
    entries.reserve(devices.size());
    for (const Vesk::TDevice* device : devices)
        entries.push_back(EntryOf(*device));
    QString error;
    if (!WriteFile(path, WriteDeviceList(entries), &error))
        m_Services->MessageBox(this, WriteFailedText(path, error), QString(), TBoxButtons::Ok, TBoxIcon::Error);
}

void TMainForm::EventOnLoadConfigExecute()
{
    const QString path = m_Services->GetOpenFileName(this, QString(), kDefaultName, kOpenFilter);
    if (path.isEmpty())
        return;
    // The whole file is read and checked before anything is queued.
    QByteArray bytes;
    TDeviceListRead read;
    if (ReadFile(path, bytes))
        read = ReadDeviceList(bytes);
    // A bad entry anywhere adds no device: a file loads whole or not at all.
    if (!read.loaded || read.stop == TDeviceListStop::BadMac) {
        m_Services->MessageBox(this, kLoadFailedText, QString(), TBoxButtons::Ok, TBoxIcon::Error);
        return;
    }
    if (read.stop == TDeviceListStop::BadType) {
        m_Services->MessageBox(this, QString("'%1' is not a valid integer value").arg(read.badType), QString(),
                               TBoxButtons::Ok, TBoxIcon::Error);
        return;
    }
    for (const TDeviceEntry& entry : read.entries) {
        Vesk::SetFindCallback(&m_FindHook);
        m_Sessions->Enqueue(entry.address, FindReplyOf(entry));
    }
}
