// "SNMPv3 User": the target switch's SNMPv3 users and whether each has
// authentication and privacy; a user is added to or deleted from every
// selected switch with its passwords, which the switch never returns.
#pragma once

#include "pages/snmp/SnmpTablePage.h"

#include <QLineEdit>

#include <string>

struct TSnmpUserRow {
    int number = 0;
    QString name;
    bool authentication = false;
    bool privacy = false;
    std::string nameBytes; // as the switch gave it
    const QString& Key() const { return name; }
};

class TModuleSnmpUser final : public Pages::TSnmpTablePage<TSnmpUserRow> {
public:
    explicit TModuleSnmpUser(const TPageContext& context);

    // The typed passwords do not outlive the page.
    bool Deactivate(bool force) override;

    void EventOnUsernameChange();
    void EventOnAddClick() override;
    void EventOnDeleteClick() override;

protected:
    void Fill(Vesk::TDevice* target) override;
    void OnRowSelected(const TSnmpUserRow& row) override;

private:
    // Adds or deletes the user `name` (its bytes) with the typed passwords.
    void Send(bool add, const std::string& name);
    // Empties the password edits.
    void WipePasswords();

    QLineEdit* m_Username;
    QLineEdit* m_Auth;
    QLineEdit* m_Privacy;
};
