// The clerk and the administrator of bench_deadline_day: each is the program's own login and
// register window (and the import window), driven offscreen through the handlers a click runs.
// Every store is logged with what the user typed and what the program told them.
#include "bench/deadline_day.h"

#include "dataset/ImportWindow.h"
#include "db/LoginWindow.h"
#include "db/ProgramDatabase.h"
#include "db/UserSlots.h"
#include "register/ProjectRegisterWindow.h"

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

namespace deadline {

namespace {

// Wall-clock milliseconds since the epoch. Deadlines are compared against Options startMs and
// endMs with it, and each log line's "t" comes from it, so all of them must use the same clock.
qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// Counts the transactions kit::runTransaction ran a second time (it says so on the log).
int g_repeatedTransactions = 0;
// The handler that was in place before countingHandler was installed. It is kept so that every
// message still reaches it after being counted.
QtMessageHandler g_previousHandler = nullptr;
// Installed by asMember. It counts messages that begin with the kit::runTransaction prefix,
// whatever their type, and then passes every message on, so counting never hides output.
void countingHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(QLatin1String("kit::runTransaction:")))
        ++g_repeatedTransactions;
    // Skipped when null so the call never goes through a null pointer.
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

// The user slots the main window would hold after the login.
class Slots : public UserSlotHolder {
public:
    // One text per panel, SlotCount of them, all empty at first. slotText reads through value(),
    // so an index outside 0..SlotCount-1 gives an empty string there.
    QStringList texts = QStringList(SlotCount, QString());
    void setSlotText(int panel, const QString& text) override { texts[panel] = text; }
    QString slotText(int panel) const override { return texts.value(panel); }
    // Role profiles are ignored; only the slot texts are kept.
    void applyRoleProfile(int) override {}
};

// What the program shows, recorded; questions answered as a clerk would: a lost connection that
// cannot be made again is tried again (a few times, a moment apart), a row someone else changed
// is read again (what this clerk typed goes, and the log says so).
class ClerkDialogs : public kit::ScriptedDialogs {
public:
    // Read-again questions asked since the last reset. store treats any non-zero count as a
    // conflict.
    int conflicts = 0;
    // Retry questions asked since the last reset. The first eight get button 0; the ninth and
    // later get the last button.
    int recoveryQuestions = 0;
    // Records the question through the base class first, so it shows up in choices and told(), and
    // then picks by the first button's label. Any other question gets the last button; with an
    // empty button list that is -1.
    int choose(const QString& text, const QStringList& buttons) override
    {
        kit::ScriptedDialogs::choose(text, buttons);
        if (buttons.value(0) == QStringLiteral("เปิดข้อมูลล่าสุด")) {
            ++conflicts;
            return 0;
        }
        if (buttons.value(0) == QStringLiteral("ลองอีกครั้ง")) {
            if (++recoveryQuestions > 8)
                return int(buttons.size()) - 1;
            // Blocks the thread, event processing included, for 1.5 s, so the next connection
            // attempt comes a moment later.
            QThread::msleep(1500);
            return 0;
        }
        return int(buttons.size()) - 1;
    }
    // Everything shown since the last clear, concatenated as messages, then errors, then
    // questions.
    QStringList told() const { return messages + errors + choices; }
    // Must run before each click whose outcome is judged, because store reads conflicts, errors
    // and told() as they stand after the last reset.
    void reset()
    {
        clear();
        conflicts = 0;
        recoveryQuestions = 0;
    }
};

// Appends one compact JSON object per line and flushes after each one, so lines written before the
// process ends early are already in the file.
class Log {
public:
    explicit Log(const QString& path) : m_file(path) { m_file.open(QIODevice::Append | QIODevice::WriteOnly); }
    // Takes the object by value and adds "t" to that copy. A "t" key supplied by the caller is
    // overwritten.
    void write(QJsonObject o)
    {
        o.insert(QStringLiteral("t"), nowMs());
        m_file.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
        m_file.flush();
    }

private:
    QFile m_file;
};

// Waits ms milliseconds in steps of at most 100 ms through QTest::qWait, so timers and signals in
// the windows keep running. The +1 keeps the last step above zero; for example, 250 ms waits 100,
// 100 and then about 51.
void pause(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QTest::qWait(qMin(100, int(ms - t.elapsed()) + 1));
}

// Selects all first, so the single key event carrying the whole string replaces the field's
// content. Widgets that are neither line nor plain-text edits get the event without a selection.
void typeInto(QWidget* inner, const QString& text)
{
    inner->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(inner))
        line->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(inner))
        plain->selectAll();
    QTest::sendKeyEvent(QTest::Press, inner, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, inner, Qt::Key_unknown, text, Qt::NoModifier);
}
// Sends the digits as separate key clicks after selecting all, so the edit receives typed keys
// rather than a set value.
void typeNumber(kit::DbNumberEdit* e, qint64 value)
{
    e->lineEdit()->setFocus();
    e->lineEdit()->selectAll();
    QTest::keyClicks(e->lineEdit(), QString::number(value));
}

// Chooses each item in turn, as a click would, until the editor's value matches key. When nothing
// matches, it returns false with the last item left chosen. An empty list returns false with
// nothing chosen.
bool chooseKey(kit::DbLookupCombo* box, const QVariant& key)
{
    for (int i = 0; i < box->itemCount(); ++i) {
        box->chooseIndex(i);
        if (kit::DbEditor::sameValue(box->value(), key))
            return true;
    }
    return false;
}

// A disabled button is never clicked and gives false, so callers can tell a refused step apart
// from a click.
bool click(QPushButton* b)
{
    if (!b->isEnabled())
        return false;
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
}

// Logs in through the login window, as the program's start does.
bool logIn(const QString& user, const QString& password, Log& log)
{
    // Parented to qApp and published through DataModule1, so it lives until the application ends.
    auto* module = new ProgramDatabase(qApp);
    DataModule1 = module;
    // Up to ten connection tries, two seconds apart. After the tenth failure the loop just ends
    // and the login goes ahead anyway.
    for (int attempt = 0; attempt < 10; ++attempt) {
        try {
            module->connectAtStart();
            break;
        } catch (const kit::Error& e) {
            log.write({{QStringLiteral("op"), QStringLiteral("connect")},
                       {QStringLiteral("outcome"), QStringLiteral("failed")},
                       {QStringLiteral("told"), QJsonArray{e.message()}}});
            // QThread::sleep blocks without processing events.
            QThread::sleep(2);
        }
    }
    LoginWindow login;
    login.show();
    login.userNameField->setText(user);
    login.passwordField->setText(password);
    // result() is read right after the click returns, so the login handler has to accept or reject
    // the dialog within that click.
    QTest::mouseClick(login.loginButton, Qt::LeftButton);
    return login.result() == QDialog::Accepted;
}

// One store: the click, pressed again (at most three times, a moment apart) when the program
// says it failed, as a clerk does. The log line carries the outcome and every text shown.
struct StoreResult {
    // A "conflict" outcome ends the retries at once.
    QString outcome; // saved, failed, conflict
    // Duration of the last click only.
    qint64 ms = 0;
    int attempts = 0;
    // Texts from every attempt, collected in order.
    QStringList told;
};

// stored is the caller's check that the click really wrote. Example: attempt 1 shows an error, so
// the loop pauses 1 to 3 s; attempt 2 shows nothing and stored() is true, giving "saved" with
// attempts=2 and told holding the first error.
StoreResult store(ClerkDialogs* dialogs, QPushButton* button, const std::function<bool()>& stored)
{
    StoreResult r;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        dialogs->reset();
        r.attempts = attempt;
        QElapsedTimer t;
        t.start();
        // The timing covers the whole handler, including questions answered by ClerkDialogs and
        // their 1.5 s sleeps.
        const bool clicked = click(button);
        r.ms = t.elapsed();
        r.told += dialogs->told();
        if (!clicked) {
            r.told << QStringLiteral("(%1 was disabled)").arg(button->objectName());
            r.outcome = QStringLiteral("failed");
            return r;
        }
        // The error is matched by the text of kit::ConcurrentEditError's message. The error object
        // is built with null only to get that text.
        const bool concurrent =
            dialogs->conflicts > 0
            || dialogs->errors.contains(kit::ConcurrentEditError(nullptr).message());
        if (concurrent) {
            r.outcome = QStringLiteral("conflict");
            return r;
        }
        // A lost connection that came back after "ลองอีกครั้ง" before anything was written lets
        // the save go on: the questions are in the log, the outcome is what was stored.
        if (dialogs->errors.isEmpty() && stored()) {
            r.outcome = QStringLiteral("saved");
            return r;
        }
        // Waits 1000 ms plus bounded(2000), which is 0 to 1999 ms, so between 1 and 3 s before
        // pressing again.
        pause(1000 + QRandomGenerator::global()->bounded(2000));
    }
    r.outcome = QStringLiteral("failed");
    return r;
}

// The fields every store line shares. Callers add their own keys to the returned object.
QJsonObject line(const QString& op, const QString& what, qint64 proj, const StoreResult& r)
{
    return {{QStringLiteral("op"), op},
            {QStringLiteral("what"), what},
            {QStringLiteral("proj"), proj},
            {QStringLiteral("outcome"), r.outcome},
            {QStringLiteral("ms"), r.ms},
            {QStringLiteral("attempts"), r.attempts},
            {QStringLiteral("told"), QJsonArray::fromStringList(r.told)}};
}

class Clerk {
public:
    // Mixes the run seed with the clerk index, so each clerk has its own sequence that repeats
    // across runs. For example, seed 1 and index 2 give 1000003 + 15838 + 17 = 1015858.
    Clerk(const Options& o, ClerkDialogs* dialogs, Log& log)
        : m_o(o), m_dialogs(dialogs), m_log(log), m_rng(o.seed * 1000003u + quint64(o.index) * 7919u + 17u)
    {
        m_member = clerkMember(o.index, o.clerks);
    }

    int run();

private:
    // Held by reference, so the Options and the Log must outlive the Clerk; runClerk and asMember
    // keep both alive through run().
    const Options& m_o;
    ClerkDialogs* m_dialogs;
    Log& m_log;
    QRandomGenerator m_rng;
    Member m_member;
    // Created only after a successful login in run(). list() and the sheet helpers dereference it,
    // so they may be used only after that.
    std::unique_ptr<ProjectRegisterWindow> m_w;
    // Ids of the projects this clerk stored in this run. editOwnProject picks from these.
    QList<qint64> m_ownProjects;
    // Incremented by each add, edit and conflict, so every tag and name is unique for one clerk.
    int m_seq = 0;

    kit::Dataset* list() const { return m_w->ProjectListQr; }
    // Gives 0 when no row is current or proj_id is null. Callers treat 0 as "no project".
    qint64 currentId() const
    {
        return list()->currentRow() >= 0 && !list()->isNull(QStringLiteral("proj_id"))
                   ? list()->asInteger(QStringLiteral("proj_id"))
                   : 0;
    }
    bool browsing() const { return list()->state() == kit::Dataset::State::Browse; }

    // Sets show-all, clears the search and clicks search so the list reloads. Dialogs are reset
    // first, so told() afterwards holds only what this search showed.
    void refreshList(bool showAll)
    {
        m_w->cxCheckBox1->setChecked(showAll);
        m_w->txtSearch->setText(QString());
        m_dialogs->reset();
        click(m_w->searchButton);
    }
    // Linear search of the loaded rows; gives -1 when the id is not listed.
    int rowOf(qint64 id) const
    {
        for (int r = 0; r < list()->rowCount(); ++r)
            if (list()->valueAt(r, QStringLiteral("proj_id")).toLongLong() == id)
                return r;
        return -1;
    }
    // Leaves whatever is pending as the clerk would: "ยกเลิก".
    void giveUp()
    {
        m_dialogs->reset();
        // Cancels the sub-activity, then the master plan, then the main record, clicking only the
        // buttons that are enabled.
        for (auto* cancel : {m_w->cancelSubActivityButton, m_w->cancelMasterPlanButton, m_w->btn_cancel})
            if (cancel->isEnabled())
                click(cancel);
    }

    // "บันทึก/ถัดไป" from the current sheet until the given one (1 to 9): a sheet is reached only
    // that way. False (logged) when the program refused.
    bool advanceTo(int sheet, qint64 proj);
    void addProject();
    void editOwnProject();
    void lookBeyondScope();
    void conflictSlot(qint64 slotMs);
};

// Starts from the sheet on show. next[at] leads from sheet at+1 to sheet at+2. For example, from
// sheet 1 toward sheet 6 it presses next[0] through next[4], and each press must land on the
// following sheet. An unknown tab gives -1 and no presses; a tab already past the target gives
// false.
bool Clerk::advanceTo(int sheet, qint64 proj)
{
    const QList<QPushButton*> next = {m_w->sheet1NextButton, m_w->sheet2NextButton, m_w->sheet3NextButton, m_w->sheet4NextButton,
                                      m_w->sheet5NextButton, m_w->sheet6NextButton, m_w->sheet7NextButton, m_w->sheet8NextButton};
    const QList<QWidget*> sheets = {m_w->projectSheet, m_w->strategySheet, m_w->rationaleSheet, m_w->objectivesSheet,
                                    m_w->targetsSheet, m_w->activitiesSheet, m_w->budgetSheet, m_w->localMissionSheet,
                                    m_w->readinessSheet};
    for (int at = int(sheets.indexOf(m_w->sheetTabs->currentWidget())); at >= 0 && at + 1 < sheet; ++at) {
        // The step counts as stored once the tab has moved to the next sheet.
        const StoreResult r = store(m_dialogs, next[at], [&] { return m_w->sheetTabs->currentWidget() == sheets[at + 1]; });
        if (r.outcome != QLatin1String("saved")) {
            m_log.write(line(QStringLiteral("next"), QStringLiteral("sheet %1").arg(at + 2), proj, r));
            return false;
        }
    }
    return m_w->sheetTabs->currentWidget() == sheets[sheet - 1];
}

void Clerk::addProject()
{
    // "i" in calibration runs and "c" otherwise, then the clerk index, a dash and the sequence;
    // for example, index 3 at sequence 5 gives "c3-5".
    const QString tag = QStringLiteral("%1%2-%3").arg(m_o.calibrate > 0 ? QStringLiteral("i") : QStringLiteral("c")).arg(m_o.index).arg(++m_seq);
    refreshList(false);
    m_dialogs->reset();
    click(m_w->btn_add);
    // Adding must put the list dataset into Insert. Otherwise the start is logged as failed and
    // everything pending is cancelled.
    if (list()->state() != kit::Dataset::State::Insert) {
        m_log.write({{QStringLiteral("op"), QStringLiteral("add")}, {QStringLiteral("what"), QStringLiteral("start")},
                     {QStringLiteral("tag"), tag}, {QStringLiteral("outcome"), QStringLiteral("failed")},
                     {QStringLiteral("told"), QJsonArray::fromStringList(m_dialogs->told())}});
        giveUp();
        return;
    }
    const QString fullName = QStringLiteral("โครงการพัฒนาแหล่งน้ำ %1 ฉบับแรก").arg(tag);
    // bounded(4) gives 0 to 3, so planWork is 1 to 4.
    const int planWork = 1 + int(m_rng.bounded(4));
    // The name fields are on sheet 1, so that sheet is shown before typing.
    m_w->sheetTabs->setCurrentWidget(m_w->projectSheet);
    typeInto(m_w->projectFullNameField->textEdit(), fullName);
    typeInto(m_w->projectNameField->lineEdit(), tag);
    // These keys (2, 1, 3, 4) are logged again under "values" below, so both places must change
    // together.
    chooseKey(m_w->txtMainID, 2);
    chooseKey(m_w->budgetSourceCombo, 1);
    chooseKey(m_w->txtNumb, 3);
    chooseKey(m_w->txtNumbSub, 4);
    chooseKey(m_w->workPlanCombo, planWork);

    // Sheet 1's "บันทึก/ถัดไป" stores the new project.
    StoreResult r = store(m_dialogs, m_w->sheet1NextButton, [this] { return currentId() > 0 && !list()->modified(); });
    // The id is read only when saved. An id of 0 skips all the later steps.
    const qint64 id = r.outcome == QLatin1String("saved") ? currentId() : 0;
    QJsonObject o = line(QStringLiteral("add"), QStringLiteral("project"), id, r);
    o.insert(QStringLiteral("tag"), tag);
    o.insert(QStringLiteral("values"), QJsonObject{{QStringLiteral("proj_name_full"), fullName},
                                                   {QStringLiteral("proj_name"), tag},
                                                   {QStringLiteral("main_year_id"), 2},
                                                   {QStringLiteral("numb"), 3},
                                                   {QStringLiteral("numb_sub"), 4},
                                                   {QStringLiteral("money_id"), 1},
                                                   {QStringLiteral("plan_work_id"), planWork}});
    m_log.write(o);
    if (id == 0) {
        giveUp();
        return;
    }
    // Only stored projects are remembered, so editOwnProject picks only those.
    m_ownProjects << id;

    // A master plan (sheet 2).
    m_dialogs->reset();
    // Skipped when the add button is disabled or the combo has no items; otherwise a random master
    // plan is chosen.
    if (click(m_w->addMasterPlanButton) && m_w->masterPlanCombo->itemCount() > 0) {
        m_w->masterPlanCombo->chooseIndex(int(m_rng.bounded(m_w->masterPlanCombo->itemCount())));
        const QVariant m23 = m_w->masterPlanCombo->value();
        // Stored once the master-plan dataset is back in Browse.
        r = store(m_dialogs, m_w->saveMasterPlanButton, [this] { return m_w->M23ListQr->state() == kit::Dataset::State::Browse; });
        o = line(QStringLiteral("add"), QStringLiteral("m23"), id, r);
        o.insert(QStringLiteral("m23"), m23.toLongLong());
        m_log.write(o);
        if (r.outcome != QLatin1String("saved"))
            giveUp();
    }

    // Two sub-activities (sheet 6).
    if (!advanceTo(6, id))
        return giveUp();
    for (const char* suffix : {"a", "b"}) {
        m_dialogs->reset();
        // A disabled add button stops the loop and leaves the remaining sub-activity undone.
        if (!click(m_w->addSubActivityButton))
            break;
        const QString text = QStringLiteral("กิจกรรมย่อย %1-%2").arg(tag, QLatin1String(suffix));
        typeInto(m_w->txtPlanSub->lineEdit(), text);
        // Clicks the checkbox itself, so its state toggles.
        m_w->quarter1Check->checkBox()->click();
        r = store(m_dialogs, m_w->saveSubActivityButton, [this] { return m_w->PlanQr->state() == kit::Dataset::State::Browse; });
        o = line(QStringLiteral("add"), QStringLiteral("sub"), id, r);
        o.insert(QStringLiteral("text"), text);
        m_log.write(o);
        // After a failed sub-activity the pending edit is cancelled, and the loop still tries the
        // next one.
        if (r.outcome != QLatin1String("saved"))
            giveUp();
    }

    // The amounts of the five years and the total (sheet 7), stored with "บันทึก".
    if (!advanceTo(7, id))
        return giveUp();
    QJsonObject amounts;
    qint64 total = 0;
    const QList<kit::DbNumberEdit*> years = {m_w->txtAmount1, m_w->txtAmount2, m_w->txtAmount3, m_w->txtAmount4,
                                             m_w->txtAmount5};
    for (int y = 0; y < 5; ++y) {
        // bounded(1, 5000) gives 1 to 4999, so each year gets 1,000 to 4,999,000 in steps of 1000.
        // total is their sum.
        const qint64 amount = qint64(m_rng.bounded(1, 5000)) * 1000;
        typeNumber(years[y], amount);
        amounts.insert(QStringLiteral("year_%1").arg(y + 1), amount);
        total += amount;
    }
    // The project amount is typed as the exact sum of the five years.
    typeNumber(m_w->txtMoneyProj, total);
    amounts.insert(QStringLiteral("money_proj"), total);
    r = store(m_dialogs, m_w->btn_save, [this] { return browsing(); });
    o = line(QStringLiteral("add"), QStringLiteral("amounts"), id, r);
    o.insert(QStringLiteral("values"), amounts);
    m_log.write(o);
    if (r.outcome != QLatin1String("saved"))
        giveUp();
}

void Clerk::editOwnProject()
{
    // With no stored project yet, an edit turns into an add.
    if (m_ownProjects.isEmpty())
        return addProject();
    refreshList(false);
    const qint64 id = m_ownProjects[int(m_rng.bounded(m_ownProjects.size()))];
    const int row = rowOf(id);
    if (row < 0) { // imported meanwhile: the list no longer shows it
        m_log.write({{QStringLiteral("op"), QStringLiteral("edit")}, {QStringLiteral("what"), QStringLiteral("not listed")},
                     {QStringLiteral("proj"), id}});
        return;
    }
    m_w->projectsGrid->clickRow(row);
    m_dialogs->reset();
    click(m_w->btn_edit);
    // Whether the row is editable is decided by the program after btn_edit. A row that is not
    // editable is logged as locked and cancelled.
    if (!m_w->rowEditable()) {
        m_log.write({{QStringLiteral("op"), QStringLiteral("edit")}, {QStringLiteral("what"), QStringLiteral("locked")},
                     {QStringLiteral("proj"), id}, {QStringLiteral("told"), QJsonArray::fromStringList(m_dialogs->told())}});
        giveUp();
        return;
    }
    const QString fullName = QStringLiteral("โครงการพัฒนาแหล่งน้ำ %1%2 แก้ไขครั้งที่ %3").arg(m_o.calibrate > 0 ? QStringLiteral("i") : QStringLiteral("c")).arg(m_o.index).arg(++m_seq);
    const qint64 amount = qint64(m_rng.bounded(1, 5000)) * 1000;
    // Sheet 7 is reached through the sheets before it; then back to sheet 1 for the name.
    m_w->sheetTabs->setCurrentWidget(m_w->projectSheet);
    if (!advanceTo(7, id))
        return giveUp();
    typeNumber(m_w->txtAmount1, amount);
    // Going back needs no next button, so the tab is set directly.
    m_w->sheetTabs->setCurrentWidget(m_w->projectSheet);
    typeInto(m_w->projectFullNameField->textEdit(), fullName);
    // One save stores both the year-1 amount and the new name.
    const StoreResult r = store(m_dialogs, m_w->btn_save, [this] { return browsing(); });
    QJsonObject o = line(QStringLiteral("edit"), QStringLiteral("project"), id, r);
    o.insert(QStringLiteral("values"),
             QJsonObject{{QStringLiteral("proj_name_full"), fullName}, {QStringLiteral("year_1"), amount}});
    m_log.write(o);
    if (r.outcome != QLatin1String("saved"))
        giveUp();
}

void Clerk::lookBeyondScope()
{
    // "แสดงทั้งหมด": the whole list a member of this work group may see, imported projects too.
    refreshList(true);
    QJsonArray outside;
    for (int r = 0; r < list()->rowCount(); ++r) {
        if (list()->valueAt(r, QStringLiteral("c_org_id")).toInt() != m_member.org
            || list()->valueAt(r, QStringLiteral("c_org_sub_id")).toInt() != m_member.orgSub)
            outside.append(list()->valueAt(r, QStringLiteral("proj_id")).toLongLong());
    }
    m_log.write({{QStringLiteral("op"), QStringLiteral("scope")}, {QStringLiteral("rows"), list()->rowCount()},
                 {QStringLiteral("outside"), outside},
                 {QStringLiteral("told"), QJsonArray::fromStringList(m_dialogs->told())}});
    refreshList(false);
}

// Both clerks of the work group open the first clerk's oldest project that is not imported,
// change its full name and save: the first at the slot plus kConflictSaveDelayMs, the second
// 1.5 s later. The second must be told that someone else changed it.
void Clerk::conflictSlot(qint64 slotMs)
{
    // Clerks pair by index: 0 with 1, 2 with 3, and so on. The owner is the even one of each pair.
    const int pair = m_o.index / 2;
    const Member owner = clerkMember(pair * 2, m_o.clerks);
    refreshList(false);
    qint64 target = 0;
    int targetRow = -1;
    // Takes the lowest proj_id among the owner's rows as the oldest. The list is loaded without
    // show-all.
    for (int r = 0; r < list()->rowCount(); ++r) {
        if (list()->valueAt(r, QStringLiteral("c_cid")).toString() != owner.cid)
            continue;
        const qint64 id = list()->valueAt(r, QStringLiteral("proj_id")).toLongLong();
        if (target == 0 || id < target) {
            target = id;
            targetRow = r;
        }
    }
    QJsonObject o{{QStringLiteral("op"), QStringLiteral("conflict")}, {QStringLiteral("slot"), slotMs},
                  {QStringLiteral("proj"), target}};
    if (target == 0) {
        o.insert(QStringLiteral("what"), QStringLiteral("no project"));
        m_log.write(o);
        return;
    }
    m_w->projectsGrid->clickRow(targetRow);
    m_dialogs->reset();
    click(m_w->btn_edit);
    // "read" is the time the row was opened for editing.
    o.insert(QStringLiteral("read"), nowMs());
    if (!m_w->rowEditable()) {
        o.insert(QStringLiteral("what"), QStringLiteral("locked"));
        m_log.write(o);
        giveUp();
        return;
    }
    const QString fullName = QStringLiteral("โครงการพัฒนาแหล่งน้ำ แก้พร้อมกัน c%1 ครั้งที่ %2").arg(m_o.index).arg(++m_seq);
    m_w->sheetTabs->setCurrentWidget(m_w->projectSheet);
    typeInto(m_w->projectFullNameField->textEdit(), fullName);
    // The even clerk saves at start + slot + kConflictSaveDelayMs; the odd clerk saves 1500 ms
    // later, so it is always the second.
    const qint64 saveAt = m_o.startMs + slotMs + kConflictSaveDelayMs + (m_o.index % 2 ? 1500 : 0);
    while (nowMs() < saveAt)
        pause(int(qMin<qint64>(200, saveAt - nowMs())));
    const StoreResult r = store(m_dialogs, m_w->btn_save, [this] { return browsing(); });
    QJsonObject saved = line(QStringLiteral("conflict"), QStringLiteral("project"), target, r);
    // Keys that line() already set win. Keys found only in o, such as slot, read and what, are
    // added.
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!saved.contains(it.key()))
            saved.insert(it.key(), it.value());
    saved.insert(QStringLiteral("values"), QJsonObject{{QStringLiteral("proj_name_full"), fullName}});
    m_log.write(saved);
    if (r.outcome != QLatin1String("saved"))
        giveUp();
}

int Clerk::run()
{
    // Clerks do not all arrive at the same second.
    if (m_o.calibrate == 0)
        pause(int(m_rng.bounded(5000)));
    if (!logIn(m_member.username, m_member.password, m_log)) {
        m_log.write({{QStringLiteral("op"), QStringLiteral("login")}, {QStringLiteral("outcome"), QStringLiteral("failed")},
                     {QStringLiteral("told"), QJsonArray::fromStringList(m_dialogs->told())}});
        // Returns 2 for a failed login and 0 after a full run.
        return 2;
    }
    m_w = std::make_unique<ProjectRegisterWindow>();
    m_w->show();
    m_w->FormShow();

    // Calibration runs do calibrate rounds of one add and one edit, with no conflict slots and no
    // deadline.
    if (m_o.calibrate > 0) {
        for (int i = 0; i < m_o.calibrate; ++i) {
            addProject();
            editOwnProject();
        }
    } else {
        const QList<qint64> slotList = conflictSlots(m_o.index / 2, m_o);
        // Paired only when the odd partner exists. For example, with clerks=5, index 4 is pair 2,
        // and 5 < 5 is false, so clerk 4 never joins a slot.
        const bool paired = (m_o.index / 2) * 2 + 1 < m_o.clerks;
        int nextSlot = 0;
        // No new step starts within 3 s of endMs, but a step already started may run past it.
        while (nowMs() < m_o.endMs - 3000) {
            // A conflict slot that is near: wait for it instead of starting something else.
            if (paired && nextSlot < slotList.size()) {
                const qint64 slotAt = m_o.startMs + slotList[nextSlot];
                // A slot more than 5 s in the past is logged as missed and skipped.
                if (nowMs() > slotAt + 5000) {
                    m_log.write({{QStringLiteral("op"), QStringLiteral("conflict")}, {QStringLiteral("what"), QStringLiteral("missed")},
                                 {QStringLiteral("slot"), slotList[nextSlot]}});
                    ++nextSlot;
                    continue;
                }
                // Within 15 s of the slot, the clerk waits for it. Further out, ordinary work goes
                // on, and that work may overrun the slot, which is why the missed check above
                // exists.
                if (nowMs() >= slotAt - 15000) {
                    while (nowMs() < slotAt)
                        pause(int(qMin<qint64>(200, slotAt - nowMs())));
                    conflictSlot(slotList[nextSlot++]);
                    pause(1000 + int(m_rng.bounded(2000)));
                    continue;
                }
            }
            // 0 to 39 adds, 40 to 79 edits, 80 to 99 looks beyond scope: a 40/40/20 split.
            const int dice = int(m_rng.bounded(100));
            if (dice < 40)
                addProject();
            else if (dice < 80)
                editOwnProject();
            else
                lookBeyondScope();
            pause(1000 + int(m_rng.bounded(2000)));
        }
    }
    // The count covers the whole process, since the handler is global.
    m_log.write({{QStringLiteral("op"), QStringLiteral("end")}, {QStringLiteral("repeated"), g_repeatedTransactions}});
    // The window is destroyed before run() returns, while the Log and Options are still alive.
    m_w.reset();
    return 0;
}

// The administrator: review codes (accept 3, send back 2) on projects waiting for review, in the
// register window, and now and then the import of accepted projects.
int runAdministrator(const Options& o, ClerkDialogs* dialogs, Log& log)
{
    // A seed separate from the clerks' formula, so it repeats across runs.
    QRandomGenerator rng(o.seed * 31u + 5u);
    if (!logIn(adminUser(), adminPassword(), log)) {
        log.write({{QStringLiteral("op"), QStringLiteral("login")}, {QStringLiteral("outcome"), QStringLiteral("failed")},
                   {QStringLiteral("told"), QJsonArray::fromStringList(dialogs->told())}});
        return 2;
    }
    auto w = std::make_unique<ProjectRegisterWindow>();
    w->show();
    w->FormShow();
    kit::Dataset* q = w->ProjectListQr;
    // The first import comes 30 to 50 s after start; each later one comes 40 to 60 s after the
    // previous one.
    qint64 nextImport = nowMs() + 30000 + rng.bounded(20000);
    while (nowMs() < o.endMs - 3000) {
        pause(2000 + int(rng.bounded(2000)));
        if (nowMs() >= nextImport) {
            nextImport = nowMs() + 40000 + rng.bounded(20000);
            dialogs->reset();
            auto importWindow = std::make_unique<ImportWindow>();
            importWindow->show();
            QJsonArray listed;
            // The ids listed in the import window before the import button is clicked.
            for (int r = 0; r < importWindow->ListQr->rowCount(); ++r)
                listed.append(importWindow->ListQr->valueAt(r, QStringLiteral("proj_id")).toLongLong());
            QElapsedTimer t;
            t.start();
            click(importWindow->importButton);
            log.write({{QStringLiteral("op"), QStringLiteral("import")}, {QStringLiteral("listed"), listed},
                       {QStringLiteral("ms"), t.elapsed()},
                       {QStringLiteral("outcome"), dialogs->errors.isEmpty() ? QStringLiteral("saved") : QStringLiteral("failed")},
                       {QStringLiteral("told"), QJsonArray::fromStringList(dialogs->told())}});
            importWindow.reset();
            continue;
        }
        w->txtSearch->setText(QString());
        dialogs->reset();
        click(w->searchButton);
        QList<int> waiting;
        // Picks rows whose proj_admin_chk_id is 1 and whose c_org_id is at least 10.
        for (int r = 0; r < q->rowCount(); ++r)
            if (q->valueAt(r, QStringLiteral("proj_admin_chk_id")).toInt() == 1
                && q->valueAt(r, QStringLiteral("c_org_id")).toInt() >= 10)
                waiting << r;
        if (waiting.isEmpty())
            continue;
        const int row = waiting[int(rng.bounded(waiting.size()))];
        const qint64 id = q->valueAt(row, QStringLiteral("proj_id")).toLongLong();
        w->projectsGrid->clickRow(row);
        dialogs->reset();
        click(w->btn_edit);
        // 70% of the time the code is 3; otherwise it is 2.
        const int code = rng.bounded(100) < 70 ? 3 : 2;
        chooseKey(w->reviewStatusCombo, code);
        // q is captured as a pointer copy and stays valid while w lives.
        const StoreResult r = store(dialogs, w->btn_save, [q] { return q->state() == kit::Dataset::State::Browse; });
        QJsonObject line1 = line(QStringLiteral("review"), QStringLiteral("code"), id, r);
        line1.insert(QStringLiteral("code"), code);
        log.write(line1);
        // A review that was not saved is cancelled, so the next round starts from Browse.
        if (r.outcome != QLatin1String("saved")) {
            dialogs->reset();
            click(w->btn_cancel);
        }
    }
    log.write({{QStringLiteral("op"), QStringLiteral("end")}, {QStringLiteral("repeated"), g_repeatedTransactions}});
    return 0;
}

// What both parts share: settings of their own (the driver's defaults file), recorded dialogs,
// the log.
template <typename Body>
int asMember(const Options& o, const QString& name, Body body)
{
    // The part name and the process id give each process its own application name. Test mode makes
    // QStandardPaths use its test locations.
    QCoreApplication::setApplicationName(QStringLiteral("bench_deadline_day-%1-%2").arg(name).arg(QCoreApplication::applicationPid()));
    QStandardPaths::setTestModeEnabled(true);
    // Installed before the body runs, so every retry message is counted. It is not uninstalled
    // afterwards.
    g_previousHandler = qInstallMessageHandler(countingHandler);
    auto owned = std::make_unique<ClerkDialogs>();
    ClerkDialogs* dialogs = owned.get();
    // Ownership moves to kit::setDialogs; the raw pointer is kept only for reading what was
    // recorded.
    kit::setDialogs(std::move(owned));
    // Lives on this stack frame. It is unregistered after body returns, so the holder never points
    // at a destroyed object.
    Slots memberSlots;
    setUserSlotHolder(&memberSlots);
    // Appends to runDir/name.jsonl, so one file per part.
    Log log(QStringLiteral("%1/%2.jsonl").arg(o.runDir, name));
    const int rc = body(dialogs, log);
    setUserSlotHolder(nullptr);
    return rc;
}

} // namespace

int runClerk(const Options& o)
{
    // Calibration runs log as "idle"; otherwise the index is zero-padded to two digits, so 7 gives
    // "clerk07".
    const QString name = o.calibrate > 0 ? QStringLiteral("idle") : QStringLiteral("clerk%1").arg(o.index, 2, 10, QLatin1Char('0'));
    return asMember(o, name, [&](ClerkDialogs* dialogs, Log& log) {
        Clerk clerk(o, dialogs, log);
        return clerk.run();
    });
}

int runAdmin(const Options& o)
{
    return asMember(o, QStringLiteral("admin"),
                    [&](ClerkDialogs* dialogs, Log& log) { return runAdministrator(o, dialogs, log); });
}

} // namespace deadline
