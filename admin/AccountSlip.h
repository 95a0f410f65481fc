#pragma once
// The account slip: one page per web account still on the default password, with its login name,
// the default password and its data, headed by the installation's office, division and web-system
// names. The layout is Report/Report_print_userAll.json beside the program.
#include "kit/report/ReportRows.h"

#include <QString>
#include <memory>

class QWidget;

namespace kit {
class Dataset;
}

namespace admin {

// The layout's file name in the program's Report folder.
QString accountSlipLayoutName();

// The accounts' rows as the slip reads them: every field of the dataset, and the installation's
// texts as the fields slip_office_name, slip_division_name, slip_web_system_name and
// slip_default_password (the same on every row).
class AccountSlipRows : public kit::report::RowSource {
public:
    explicit AccountSlipRows(const kit::Dataset* accounts);
    int rowCount() const override;
    QVariant value(int row, const QString& field) const override;

private:
    kit::report::DatasetRows m_accounts;
    QHash<QString, QString> m_installation;
};

// Loads the layout (at each printout) and shows the slips of the dataset's rows in the preview.
void previewAccountSlips(const kit::Dataset* accounts, QWidget* owner);

} // namespace admin
