/*
 * Edits the two auto-provision sources, a configuration file and a firmware image, each as a
 * TSource: a check box, a server address and a file name. Each toggle or address edit refreshes
 * that source's cached server and reruns ApplyRule, which enables Apply only when both sources are
 * complete. Fill loads the read property with the check boxes' signals blocked, then replays both
 * click handlers so that enablement and the servers match what is shown. Apply repeats the
 * completeness test and sends one record that holds both sources.
 */
#include "pages/system/ModuleBasics_AutoProvision.h"

#include "pages/common/AddressText.h"
#include "pages/common/ValidProperty.h"
#include "pages/system/SystemPageParts.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskProperty.h"
#include "protocol/features/VeskBasicsAutoProvision.h"

#include <QGridLayout>

namespace {
// File names travel in 256-byte fields.
constexpr int kFileField = 256;
} // namespace

// The file edit is wrapped in a TDeviceText bound to the 256-byte field.
TModuleAutoProvision::TSource::TSource(QLineEdit* fileEdit) : file(fileEdit, kFileField) {}

bool TModuleAutoProvision::TSource::Complete() const
{
    // A source whose box is clear only needs its file name to fit. A checked one also needs a host
    // address and a non-empty name.
    return file.Fits() && (!check->isChecked() || (Vesk::IsValidHostIp(server) && !file.Edit()->text().isEmpty()));
}

TModuleAutoProvision::TModuleAutoProvision(const TPageContext& context)
    : TPage(context, "TModuleAutoProvision", "Auto Provision"), m_Config(NewEdit("m_ConfigFile")),
      m_Firmware(NewEdit("m_FirmwareFile"))
{
    m_Config.check = NewCheck("m_Config", "Auto Install &Configuration file from TFTP server?");
    m_Config.ip = NewEdit("m_ConfigIp", nullptr, 15);
    m_Config.ipLabel = NewLabel("m_ConfigIpLabel", "TFTP Server IP Address:", m_Config.ip);
    m_Config.fileLabel = NewLabel("m_ConfigFileLabel", "Configuration File Name:", m_Config.file.Edit());
    m_Firmware.check = NewCheck("m_Firmware", "Auto Install &Firmware image file from TFTP server?");
    m_Firmware.ip = NewEdit("m_FirmwareIp", nullptr, 15);
    m_Firmware.ipLabel = NewLabel("m_FirmwareIpLabel", "TFTP Server IP Address:", m_Firmware.ip);
    m_Firmware.fileLabel = NewLabel("m_FirmwareFileLabel", "Firmware File Name:", m_Firmware.file.Edit());
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");

    auto* grid = new QGridLayout(this);
    int row = 0;
    // Each source takes three rows: its check box across two columns, then the address, then the
    // file. With two sources that is rows 0 to 5, Apply on row 6 and the stretch on row 7.
    for (const TSource* source : {&m_Config, &m_Firmware}) {
        grid->addWidget(source->check, row++, 0, 1, 2);
        grid->addWidget(source->ipLabel, row, 0);
        grid->addWidget(source->ip, row++, 1);
        grid->addWidget(source->fileLabel, row, 0);
        grid->addWidget(source->file.Edit(), row++, 1);
    }
    grid->addWidget(m_Apply, row++, 1, Qt::AlignRight);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);

    AddInputs({m_Config.check, m_Firmware.check});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionBasicsAutoProvisionGet>(Vesk::kCmdBasicsAutoProvisionGet);
    connect(m_Config.check, &QCheckBox::toggled, this, [this] { EventOnConfigClick(); });
    connect(m_Firmware.check, &QCheckBox::toggled, this, [this] { EventOnFirmwareClick(); });
    connect(m_Config.ip, &QLineEdit::textChanged, this, [this] { EventOnConfigIpChange(); });
    connect(m_Firmware.ip, &QLineEdit::textChanged, this, [this] { EventOnFirmwareIpChange(); });
    // Both file edits reach EventOnConfigFileChange, which only reruns ApplyRule, so it serves the
    // firmware file as well.
    for (const TSource* source : {&m_Config, &m_Firmware})
        connect(source->file.Edit(), &QLineEdit::textChanged, this, [this] { EventOnConfigFileChange(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
    // Run once so the edits start disabled to match the clear boxes and the button reflects the
    // empty fields.
    EventOnConfigClick();
    EventOnFirmwareClick();
}

void TModuleAutoProvision::ApplyRule()
{
    m_Apply->setEnabled(WriteAllowed() && m_Config.Complete() && m_Firmware.Complete());
}

void TModuleAutoProvision::SourceClick(TSource& source)
{
    const bool on = source.check->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{source.ipLabel, source.ip, source.fileLabel, source.file.Edit()})
        w->setEnabled(on);
    // The server is parsed again on each toggle, so the cache follows whatever text the edit holds
    // at that moment.
    source.server = Pages::TypedIp(source.ip);
    ApplyRule();
}

void TModuleAutoProvision::EventOnConfigClick() { SourceClick(m_Config); }
void TModuleAutoProvision::EventOnFirmwareClick() { SourceClick(m_Firmware); }

void TModuleAutoProvision::EventOnConfigIpChange()
{
    m_Config.server = Pages::TypedIp(m_Config.ip);
    ApplyRule();
}

void TModuleAutoProvision::EventOnFirmwareIpChange()
{
    m_Firmware.server = Pages::TypedIp(m_Firmware.ip);
    ApplyRule();
}

void TModuleAutoProvision::EventOnConfigFileChange() { ApplyRule(); }

void TModuleAutoProvision::Fill(Vesk::TDevice* target)
{
    const auto* prov = Pages::ValidProperty<Vesk::TPropertyBasicsAutoProvision>(target);
    // Blocking the toggles stops SourceClick from running before the address and file are set. The
    // address edits are not blocked, so their change handlers still run.
    const QSignalBlocker quietConfig(m_Config.check), quietFirmware(m_Firmware.check);
    m_Config.check->setChecked(prov && prov->configuration);
    m_Config.ip->setText(prov ? Pages::DottedIp(prov->configurationServer) : QString());
    m_Config.file.Show(prov ? prov->configurationFile : std::string());
    m_Firmware.check->setChecked(prov && prov->firmware);
    m_Firmware.ip->setText(prov ? Pages::DottedIp(prov->firmwareServer) : QString());
    m_Firmware.file.Show(prov ? prov->firmwareFile : std::string());
    SetReadComplete(prov != nullptr);
    // Replayed by hand because the blocked toggles fired nothing.
    EventOnConfigClick();
    EventOnFirmwareClick();
}

void TModuleAutoProvision::EventOnApplyClick()
{
    // Same test that ApplyRule uses for the button, repeated here so that a click with an
    // incomplete source sends nothing.
    if (!WriteAllowed() || !m_Config.Complete() || !m_Firmware.Complete())
        return;
    // File names not edited go as the shown switch gave them.
    Vesk::TBasicsAutoProvisionRecord record;
    // The check boxes travel as 1 or 0.
    record.configuration = m_Config.check->isChecked() ? 1 : 0;
    record.configurationServer = m_Config.server;
    record.configurationFile = m_Config.file.Bytes();
    record.firmware = m_Firmware.check->isChecked() ? 1 : 0;
    record.firmwareServer = m_Firmware.server;
    record.firmwareFile = m_Firmware.file.Bytes();
    SendToSelected<Vesk::TSessionBasicsAutoProvisionSet>(record);
}
