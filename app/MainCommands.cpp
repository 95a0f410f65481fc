// The ribbon's commands: each handler opens its window modally (created owned by the main window,
// stored in its global instance variable, destroyed when it closes).
//
// A command whose window is not part of the program yet does nothing. To connect a window, include
// its header below and put the one line into its handler, e.g.
//     #include "register/InputU.h"
//     void TMainFrm::dxBarLargeButton32Click() { kit::showModal(InputFrm, this); }
#include "app/MainU.h"

#include "ui/Modal.h"
#include "admin/DepartU.h"
#include "admin/MemberU.h"
#include "admin/OrganizeU.h"
#include "admin/RegistU.h"
#include "dataset/ImportProjectU.h"
#include "dataset/PlanU.h"
#include "review/CheckU.h"
#include "review/ChkProjU.h"
#include "review/WorkU.h"
#include "register/InputU.h"
#include "legacy/ProjectU.h"
#include "legacy/SearchProjU.h"
#include "reports/ProjExportU.h"
#include "reports/ProjExportNewU.h"

void TMainFrm::dxBarLargeButton30Click()
{
    kit::showModal(PlanFrm, this);
}

void TMainFrm::dxBarLargeButton32Click()
{
    kit::showModal(InputFrm, this);
}

void TMainFrm::dxBarLargeButton29Click()
{
    kit::showModal(ImportProjectFrm, this);
}

void TMainFrm::dxBarLargeButton40Click()
{
    kit::showModal(CheckFrm, this);
}

void TMainFrm::dxBarLargeButton35Click()
{
    kit::showModal(ChkProjFrm, this);
}

void TMainFrm::dxBarLargeButton33Click()
{
    kit::showModal(ProjExportNewFrm, this);
}

void TMainFrm::dxBarLargeButton12Click()
{
    kit::showModal(OrganizeFrm, this);
}

void TMainFrm::dxBarLargeButton13Click()
{
    kit::showModal(DepartFrm, this);
}

void TMainFrm::dxBarLargeButton8Click()
{
    kit::showModal(RegistFrm, this);
}

void TMainFrm::dxBarLargeButton39Click()
{
    kit::showModal<TWorkFrm>(this);
}

void TMainFrm::dxBarLargeButton2Click()
{
    // The command itself stays disabled unless the installation enables it.
    kit::showModal(MemberFrm, this);
}

void TMainFrm::dxBarLargeButton26Click()
{
    kit::showModal(ProjectFrm, this);
}

void TMainFrm::dxBarLargeButton27Click()
{
    kit::showModal(ProjExportFrm, this);
}

void TMainFrm::dxBarLargeButton28Click()
{
    kit::showModal(SearchProjFrm, this);
}
