#pragma once
// The review history: for one plan period, a bar per administrator as high as the number of
// reviews they made, each bar marked with its share of all reviews.
#include "kit/ui/FormBase.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace kit {
class Dataset;
class DbChart;
class DbLookupCombo;
}

class ReviewHistoryWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit ReviewHistoryWindow(QWidget* owner = nullptr);
    ~ReviewHistoryWindow() override;

    // Queries
    kit::Dataset* YearQr = nullptr;
    kit::Dataset* DataQr = nullptr;

    // Controls
    QGroupBox* choiceBox = nullptr;          // "ข้อมูลการตรวจโครงการ"
    QLabel* yearLabel = nullptr;             // "ข้อมูลปีงบประมาณ"
    kit::DbLookupCombo* txtYear = nullptr;
    QPushButton* processButton = nullptr;    // "ประมวลผล"
    kit::DbChart* reviewsChart = nullptr;

    // Handlers
    void FormCreate() override;
    void txtYearPropertiesEditValueChanged();
    void drawReviews();
};
