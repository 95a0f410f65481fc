// Construction of the detail sheets 2 to 10 of the register window. Each function fills its
// sheet (cxTabSheet2 .. cxTabSheet10, created and captioned by the window); the handlers of the
// sheets are in InputDetails.cpp.
#include "InputU.h"
#include "GridColumns.h"

#include "data/Dataset.h"
#include "ui/DbEditors.h"
#include "ui/DbGrid.h"
#include "ui/Icons.h"
#include "ui/Labelled.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Sheets 2 to 8 receive their editors with the detail-sheet work; until then they are empty.
void TInputFrm::buildSheet2() {}
void TInputFrm::buildSheet3() {}
void TInputFrm::buildSheet4() {}
void TInputFrm::buildSheet5() {}
void TInputFrm::buildSheet6() {}
void TInputFrm::buildSheet7() {}
void TInputFrm::buildSheet8() {}

// Sheet 9: so far the project status and the cost-estimate forms button (both created with the
// window).
void TInputFrm::buildSheet9()
{
    auto* box = new QVBoxLayout(cxTabSheet9);
    box->setContentsMargins(10, 8, 10, 8);
    auto* row = new QHBoxLayout;
    kit::labelled(row, QStringLiteral("* สถานะการโครงการ"), cxDBLookupComboBox12);
    row->addWidget(btn_pr45);
    box->addLayout(row);
    box->addStretch(1);
}

// Sheet 10 "ข้อแก้ไข": the project's review comments, read-only.
void TInputFrm::buildSheet10()
{
    auto* box = new QVBoxLayout(cxTabSheet10);
    box->setContentsMargins(8, 8, 8, 8);
    auto* group = new QGroupBox(QStringLiteral("รายละเอียด"), cxTabSheet10);
    auto* inner = new QVBoxLayout(group);
    cxGrid5DBTableView1 = new kit::DbGrid(group);
    cxGrid5DBTableView1->setObjectName(QStringLiteral("cxGrid5DBTableView1"));
    cxGrid5DBTableView1->setLabelText(QStringLiteral("ข้อแก้ไข"));
    cxGrid5DBTableView1->setDataset(CommentQr);
    using Col = kit::GridColumn;
    Col date = gridColumn(QStringLiteral("วันที่"), QStringLiteral("vstdate"), Col::Date);
    date.width = 90;
    Col text = gridColumn(QStringLiteral("รายการที่ต้องแก้ไข"), QStringLiteral("comment_list"));
    text.wrap = true;
    text.width = 380;
    Col admin = gridColumn(QStringLiteral("เจ้าหน้าที่"), QStringLiteral("admin"));
    admin.width = 120;
    Col status = gridColumn(QStringLiteral("สถานะ"), QStringLiteral("commant_status"), Col::Picture);
    status.pictures = {{QStringLiteral("Y"), kit::icon(QStringLiteral("ok"))},
                       {QStringLiteral("N"), kit::icon(QStringLiteral("no"))}};
    status.width = 60;
    cxGrid5DBTableView1->setColumns({date, text, admin, status});
    cxGrid5DBTableView1->setAutoRowHeight(true);
    inner->addWidget(cxGrid5DBTableView1);
    box->addWidget(group);
}
