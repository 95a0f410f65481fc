#pragma once
// The change history of the register window's current project ("ประวัติการแก้ไข"): every change
// recorded by the database, newest first, with when, who, the field as the register window
// captions it, and the old and new value as the window shows them. Filters by part of the
// window and by member; export to a spreadsheet file.
#include "register/HistoryValues.h"

#include "kit/ui/FormBase.h"

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace kit {
class Dataset;
class DbGrid;
class DbLookupCombo;
class HeaderStrip;
} // namespace kit

class ChangeHistoryWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit ChangeHistoryWindow(QWidget* owner = nullptr);
    ~ChangeHistoryWindow() override;

    // How a change made by another client (no member set on its session) is named.
    static QString outsideMemberText();

    kit::Dataset* HistoryQr = nullptr;     // the project's changes, filtered
    kit::Dataset* MemberQr = nullptr;      // the members who changed the project, for the filter

    kit::HeaderStrip* JvCaptionPanel1 = nullptr;  // "ประวัติการแก้ไข"
    QLabel* txtProj_id = nullptr;                 // hidden: the project shown
    QLabel* txtProject = nullptr;                 // "โครงการ : " + id + name
    QComboBox* cmbSheet = nullptr;                // "ส่วน": all, or one part of the register window
    kit::DbLookupCombo* cmbMember = nullptr;      // "ผู้แก้ไข": empty = all
    QPushButton* btn_export = nullptr;            // "ส่งออกข้อมูล Excel"
    QLabel* txtTotal = nullptr;                   // "จำนวน : n รายการ"
    kit::DbGrid* changesGrid = nullptr;   // the changes

    // The project whose changes are listed, and its name as the register shows it: handed over by
    // the register window before the window is shown (none: nothing is listed).
    void setProject(std::optional<qint64> projId, const QString& name);

    void FormShow() override;
    // Re-reads the list with the chosen part and member.
    void FilterChanged();
    void btn_exportClick();
    void HistoryQrAfterOpen();

private:
    void buildLayout();
    void declareColumns();
    const HistoryField* fieldAt(int row) const;

    HistoryValues m_values;
    std::optional<qint64> m_projId;
    QString m_projName;
};

