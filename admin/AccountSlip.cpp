/*
 * Supplies the account slip with its rows and opens its preview: each field is answered from the
 * installation's slip texts when it is one of them, and otherwise from the accounts dataset at
 * that row. The texts are read once, when the row source is built.
 */
#include "admin/AccountSlip.h"

#include "db/ConnectionSettings.h"
#include "kit/report/ReportLayout.h"
#include "kit/report/ReportPreview.h"

namespace admin {

QString accountSlipLayoutName()
{
    return QStringLiteral("Report_print_userAll.json");
}

AccountSlipRows::AccountSlipRows(const kit::Dataset* accounts)
    : m_accounts(accounts)
{
    const InstallDefaults d = loadInstallDefaults();
    m_installation.insert(QStringLiteral("slip_office_name"), d.slipOfficeName);
    m_installation.insert(QStringLiteral("slip_division_name"), d.slipDivisionName);
    m_installation.insert(QStringLiteral("slip_web_system_name"), d.slipWebSystemName);
    m_installation.insert(QStringLiteral("slip_default_password"), d.webDefaultPassword);
}

int AccountSlipRows::rowCount() const
{
    return m_accounts.rowCount();
}

QVariant AccountSlipRows::value(int row, const QString& field) const
{
    // An installation name wins over a dataset column of the same name.
    const auto it = m_installation.constFind(field);
    if (it != m_installation.constEnd())
        return *it;
    return m_accounts.value(row, field);
}

void previewAccountSlips(const kit::Dataset* accounts, QWidget* owner)
{
    kit::report::showReport(kit::report::reportFilePath(accountSlipLayoutName()),
                            std::make_shared<AccountSlipRows>(accounts), owner);
}

} // namespace admin
