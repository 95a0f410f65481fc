#pragma once
// The cost-estimate form attachments of the register window's current project: PDF files stored
// in the database, one row per document, listed and viewed inside the window.
#include "kit/ui/FormBase.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;
class QSplitter;

namespace kit {
class Dataset;
class DbEdit;
class DbGrid;
class DbLookupCombo;
class HeaderStrip;
class PdfViewer;
} // namespace kit

class CostEstimateFormsWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit CostEstimateFormsWindow(QWidget* owner = nullptr);
    ~CostEstimateFormsWindow() override;

    kit::Dataset* PRListQr = nullptr;   // kinds of document
    kit::Dataset* PdfQr = nullptr;      // the document being added; the editors are bound to it
    kit::Dataset* ListQr = nullptr;     // the project's documents in the list

    kit::HeaderStrip* JvCaptionPanel1 = nullptr;   // "แบบบันทึก ปร.4 / ปร.5"
    QLabel* ProjID = nullptr;                      // hidden: the register's current project
    QLabel* MainYearID = nullptr;                  // hidden: its plan period

    QGroupBox* cxGroupBox1 = nullptr;              // "แบบบันทึกข้อมูล"
    kit::DbLookupCombo* txtPR45 = nullptr;         // pr_list_id, "แบบเอกสาร"
    QLabel* txtNameFile = nullptr;                 // the attached file
    kit::DbEdit* cxDBTextEdit1 = nullptr;          // hidden: proj_id
    kit::DbEdit* cxDBTextEdit2 = nullptr;          // hidden: main_year_id
    QPushButton* attachButton = nullptr;              // "แนบเอกสาร"
    QPushButton* saveButton = nullptr;              // "บันทึกข้อมูล"
    QPushButton* newDocumentButton = nullptr;              // "เพิ่มเอกสาร"
    QPushButton* deleteButton = nullptr;              // "ลบเอกสาร"
    QPushButton* cancelButton = nullptr;              // "ยกเลิก"

    QSplitter* cxSplitter1 = nullptr;
    QGroupBox* cxGroupBox2 = nullptr;              // "แบบรายการ"
    kit::DbGrid* documentsGrid = nullptr;
    QGroupBox* cxGroupBox3 = nullptr;              // "รายละเอียด"
    kit::PdfViewer* AcroPDF1 = nullptr;

    // The project and plan period whose documents the window shows and adds: handed over by the
    // register window before the window is shown.
    void setProject(qint64 projId, std::optional<qint64> mainYearId);

    void FormShow() override;
    // The new document this window prepares for the next file counts only once it has a file
    // or a kind.
    QList<kit::Dataset*> pendingDatasets() const override;
    void attachFile();                         // attach a file
    void saveDocument();                         // save
    void newDocument();                         // new document
    void deleteDocument();                         // delete
    void cancelDocumentEdit();                         // cancel
    void documentRowChosen();           // view
    void txtPR45PropertiesEditValueChanged();      // a kind chosen for the new document

    // The folder the viewing files are written to: private to this program run, owner-only.
    static QString viewingFolder();
    // The viewing file of a document: "temp" + its number + ".pdf" in the viewing folder.
    static QString viewingFile(qint64 prId);

    // The largest value the server takes in one statement (its max_allowed_packet).
    static qint64 serverPacketLimit();
    // Why a file cannot be attached (empty when it can): it must be a PDF and must fit, with the
    // statement around it, into one packet of the server.
    static QString refusalFor(const QByteArray& head, qint64 size, qint64 packetLimit);

    // A file chosen for attaching, read whole: its bytes, or why it cannot be attached (it is
    // gone or unreadable, empty, no PDF, cut short, or too large for the server). Reading it
    // changes nothing in the window or the database.
    struct ChosenFile {
        QByteArray bytes;
        QString refusal;   // empty when the bytes can be attached
    };
    static ChosenFile readChosenFile(const QString& fileName, qint64 packetLimit);

private:
    void buildLayout();
    void reloadList();
    bool newDocumentPending() const;
    void startNewDocument();
    // Shows a kind in the selector without handing it to the new document again.
    void showKind(const QVariant& kind);

    std::optional<qint64> m_projId;
    std::optional<qint64> m_mainYearId;
    bool m_showingKind = false;
};

