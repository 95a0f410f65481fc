#pragma once
// The review comment window: administrators write down, for the register window's current
// project and plan period, the points the agency has to correct, and mark them as done.
#include "kit/ui/FormBase.h"

#include <optional>

class ChangesSinceSendBackView;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kit {
class Dataset;
class DbComboBox;
class DbDateEdit;
class DbEdit;
class DbGrid;
class DbMemo;
class HeaderStrip;
} // namespace kit

class CommentsWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit CommentsWindow(QWidget* owner = nullptr);
    ~CommentsWindow() override;

    // The project's comments; every editor and the grid are bound to it.
    kit::Dataset* CommentQr = nullptr;

    kit::HeaderStrip* JvCaptionPanel1 = nullptr;     // "ฟอร์มบันทึก"
    QLabel* txtProj_id = nullptr;                    // hidden: the project commented on
    QLabel* txtMainYearID = nullptr;                 // hidden: its plan period
    QLabel* txtCid = nullptr;                        // the administrator's id
    QPushButton* btn_add = nullptr;                  // "เพิ่ม"
    QPushButton* btn_cancel = nullptr;               // "ยกเลิก"
    QPushButton* btn_save = nullptr;                 // "บันทึก"

    QGroupBox* cxGroupBox1 = nullptr;                // "รายละเอียด"
    kit::DbDateEdit* cxDBDateEdit1 = nullptr;        // vstdate
    kit::DbEdit* cxDBTextEdit1 = nullptr;            // admin
    kit::DbMemo* cxDBMemo1 = nullptr;                // comment_list
    kit::DbEdit* cxDBTextEdit2 = nullptr;            // proj_id ("PID")
    kit::DbComboBox* cxDBComboBox1 = nullptr;        // commant_status, "Y" or "N"
    kit::DbEdit* cxDBTextEdit3 = nullptr;            // hidden: main_year_id

    kit::DbGrid* commentsGrid = nullptr;      // the project's comments
    // Beside the comments: what changed since the project was sent back (the answers to them).
    ChangesSinceSendBackView* changesSinceSendBack = nullptr;

    // The project and plan period commented on, and the administrator writing: handed over by the
    // register window before the window is shown.
    void setProject(qint64 projId, std::optional<qint64> mainYearId, const QString& adminId);

    void FormShow() override;
    void btn_addClick();
    void btn_cancelClick();
    void btn_saveClick();
    void commentRowDoubleClicked();

private:
    void buildLayout();

    std::optional<qint64> m_projId;
    std::optional<qint64> m_mainYearId;
};

