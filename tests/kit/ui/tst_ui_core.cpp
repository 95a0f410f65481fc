// The parts of the kit's user interface that need no database: the handler guard, modal
// windows, the dialogs object, icons, the ribbon and the status bar.
#include "kit/ui/Dialogs.h"
#include "kit/ui/FormBase.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Icons.h"
#include "kit/ui/Modal.h"
#include "kit/ui/HeaderStrip.h"
#include "kit/ui/PanelStatusBar.h"
#include "kit/ui/Ribbon.h"
#include "kit/ui/SafeApplication.h"
#include "kit/ui/WrappedHeading.h"
#include "kit/ui/ScriptedDialogs.h"
#include "tests/support/ShownWindow.h"

#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// A window in the style of the program's windows: a global instance, hooks, a handler that
// can fail half-way.
class TSampleFrm : public kit::FormBase {
    Q_OBJECT
public:
    // Handlers are wired with kit::on, so a throwing handler ends in the error box instead of
    // leaving the signal emission. instances counts live windows, which lets the tests see that
    // showModal destroyed the one it made.
    explicit TSampleFrm(QWidget* owner) : kit::FormBase(owner)
    {
        setCaption(QStringLiteral("หน้าต่างทดสอบ"));
        btn_save = new QPushButton(QStringLiteral("บันทึก"), this);
        counter = new QSpinBox(this);
        kit::on(btn_save, &QPushButton::clicked, this, &TSampleFrm::btn_saveClick);
        kit::on(counter, &QSpinBox::valueChanged, this, &TSampleFrm::counterChanged);
        ++instances;
    }
    ~TSampleFrm() override { --instances; }

    // A successful save adds 2 to saveSteps. A failing one adds 1, because the first step is not
    // undone.
    void btn_saveClick()
    {
        ++saveSteps;          // done before the failure: stays done
        if (failSave)
            throw kit::DbError(QStringLiteral("Duplicate entry '7' for key 'PRIMARY'"));
        ++saveSteps;
    }
    void counterChanged(int value) { lastCounter = value; }

    QPushButton* btn_save;
    QSpinBox* counter;
    bool failSave = false;
    int saveSteps = 0;
    int lastCounter = -1;
    int createRuns = 0;
    int showRuns = 0;
    int closeRuns = 0;
    // This is static because showModal constructs the window itself, so it has to be set before
    // creation. init resets it to false for every test.
    static inline bool failShow = false;
    // Rises in the constructor and falls in the destructor. A value of 0 after showModal means the
    // window was destroyed, not just hidden.
    static inline int instances = 0;

    // Counters for the FormBase hooks. Tests compare them to check how often and when each hook
    // runs.
    void FormCreate() override { ++createRuns; }
    void FormShow() override
    {
        ++showRuns;
        if (failShow)
            throw kit::Error(QStringLiteral("เปิดหน้าต่างไม่สำเร็จ"));
    }
    void FormClose() override { ++closeRuns; }
};


// A window whose line edit reports finished editing to it; the count lives outside the window
// so that a call after the window's destructor can be seen.
class TEditingFrm : public kit::FormBase {
    Q_OBJECT
public:
    // The counter is held by pointer into the caller's frame, so it stays readable after the
    // window is deleted.
    explicit TEditingFrm(int* finishedCalls) : m_finishedCalls(finishedCalls)
    {
        edit = new QLineEdit(this);
        kit::on(edit, &QLineEdit::editingFinished, this, &TEditingFrm::editFinished);
    }
    // The only handler: each run adds one to the caller's counter. Calls that reach it after
    // destruction would show there.
    void editFinished() { ++*m_finishedCalls; }
    QLineEdit* edit;

private:
    int* m_finishedCalls;
};

// An object whose own event handling fails, outside any guarded handler.
class Thrower : public QObject {
public:
    // Only QEvent::User throws. Every other event is passed to QObject::event, so the object lives
    // and dies normally.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw kit::Error(QStringLiteral("เหตุการณ์ล้มเหลว"));
        return QObject::event(e);
    }
};

namespace {

// Counts the layout requests a widget receives (a page laid out again).
class LayoutRequests : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        // Returning false only observes the event. The layout request still reaches the page.
        return false;
    }
};

// A page with a wrapped heading above another widget, shown at a fixed width.
struct HeadingPage {
    // page is declared before heading and below, so it already exists when their initializers pass
    // &page as the parent. As their parent, page also deletes them.
    QWidget page;
    kit::WrappedHeading* heading = new kit::WrappedHeading(QStringLiteral("โครงการหลัก :"), &page);
    QLineEdit* below = new QLineEdit(&page);
    HeadingPage()
    {
        auto* box = new QVBoxLayout(&page);
        box->addWidget(heading);
        box->addWidget(below);
        box->addStretch(1);
        // The heading tests expect a height of at least this value, as in qMax(26, ...) further
        // down.
        heading->label()->setMinimumHeight(26);
        page.resize(320, 400);
    }
    // the label shows its whole text: as high as its text needs at its width, and the widget
    // below starts under it
    bool showsWhole() const
    {
        const QLabel* label = heading->label();
        // This holds only when the label is at least as tall as its wrapped text needs, fills the
        // heading's width, and the line edit starts below the heading's bottom edge.
        return label->height() >= label->heightForWidth(label->width()) && label->width() == heading->width()
               && below->geometry().top() > heading->geometry().bottom();
    }
};

// Long enough to wrap over several lines at the page widths used, so the heading has to grow.
const QString kLongHeading = QStringLiteral(
    "โครงการพัฒนาศักยภาพการผลิตและการตลาดสินค้าเกษตรปลอดภัยเพื่อยกระดับรายได้ของเกษตรกรในพื้นที่ "
    "ลุ่มน้ำและพื้นที่ชลประทานของจังหวัดอย่างยั่งยืนตามแนวทางเศรษฐกิจพอเพียง ระยะที่ 2");

} // namespace

class TestUiCore : public QObject {
    Q_OBJECT

private:
    // Points at the scripted dialogs installed in init. Tests read the recorded errors, messages
    // and confirmations through it.
    kit::ScriptedDialogs* dialogs = nullptr;

private slots:
    void init()
    {
        // Fresh scripted dialogs for each test, so the recorded errors start empty.
        dialogs = kit::installScriptedDialogs();
        // An empty runner means showModal runs the dialog's own exec. Tests install their own
        // runner when they need to drive the window.
        kit::setModalRunner({});
        TSampleFrm::failShow = false;
    }
    void cleanup()
    {
        kit::setModalRunner({});
        kit::setDialogs(nullptr);
    }

    // kind selects what the guarded code throws: 0 a kit Error, 1 a DbError with code 1146, 2 a
    // std::runtime_error, 3 the int 42 (a non-exception type), and 4 a ConcurrentEditError with no
    // row. Each must produce exactly the listed error text.
    void guardShowsTheErrorText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("kit error") << 0 << QStringLiteral("ข้อความผิดพลาด");
        QTest::newRow("database error") << 1 << QStringLiteral("Table 'x' doesn't exist");
        QTest::newRow("standard exception") << 2 << QStringLiteral("bad thing");
        QTest::newRow("anything else") << 3 << QStringLiteral("เกิดข้อผิดพลาดที่ไม่ทราบสาเหตุ");
        // A transaction that lost twice against another user's write: nothing to reload, the
        // message alone (no question).
        QTest::newRow("concurrent edit without a row") << 4 << kit::ConcurrentEditError(nullptr).message();
    }
    void guardShowsTheErrorText()
    {
        QFETCH(int, kind);
        QFETCH(QString, expected);
        // guard returns false when the callable throws and sends the error's text to the installed
        // dialogs.
        const bool ok = kit::guard([kind] {
            switch (kind) {
            case 0: throw kit::Error(QStringLiteral("ข้อความผิดพลาด"));
            case 1: throw kit::DbError(QStringLiteral("Table 'x' doesn't exist"), 1146);
            case 2: throw std::runtime_error("bad thing");
            case 4: throw kit::ConcurrentEditError(nullptr, 1213);
            default: throw 42;
            }
        });
        QVERIFY(!ok);
        // Exactly one error box per failure, holding just the expected text.
        QCOMPARE(dialogs->errors, QStringList{expected});
    }

    // A refusal the user chose (stayed where they were) ends the handler without an error box.
    void guardEndsAnAbortedHandlerSilently()
    {
        QVERIFY(!kit::guard([] { throw kit::Abort(); }));
        QVERIFY(dialogs->errors.isEmpty());
        QVERIFY(dialogs->messages.isEmpty());
    }

    void guardRunsAHandlerWithoutErrorSilently()
    {
        int runs = 0;
        // Without an error, guard returns true, runs the callable once and shows nothing.
        QVERIFY(kit::guard([&] { ++runs; }));
        QCOMPARE(runs, 1);
        QVERIFY(dialogs->errors.isEmpty());
    }

    void handlerErrorReachesTheErrorBoxAndTheWindowStaysUsable()
    {
        TSampleFrm window(nullptr);
        window.failSave = true;
        // click() emits clicked at once. The kit::on wrapper turns the DbError into an error box,
        // so nothing propagates out of click().
        window.btn_save->click();
        QCOMPARE(dialogs->errors, QStringList{QStringLiteral("Duplicate entry '7' for key 'PRIMARY'")});
        QCOMPARE(window.saveSteps, 1);   // ended at the failure; the step before stays done
        window.failSave = false;
        window.btn_save->click();        // the window still works
        // The first click left 1 step and the second, with no failure, adds 2, giving 3. A single
        // error box means the second run showed nothing.
        QCOMPARE(window.saveSteps, 3);
        QCOMPARE(dialogs->errors.size(), 1);
    }

    void safetyNetStopsExceptionsAtEventDelivery()
    {
        // One event is delivered directly with sendEvent and the other is posted and delivered by
        // processEvents. Both paths must reach the error box through the application's safety net,
        // giving two identical entries.
        Thrower thrower;
        QEvent direct(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &direct);
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(dialogs->errors, (QStringList{QStringLiteral("เหตุการณ์ล้มเหลว"), QStringLiteral("เหตุการณ์ล้มเหลว")}));
    }

    void onPassesTheSignalsArguments()
    {
        TSampleFrm window(nullptr);
        // setValue emits valueChanged(7), and kit::on passes the 7 on to counterChanged.
        window.counter->setValue(7);
        QCOMPARE(window.lastCounter, 7);
    }

    void onAcceptsLambdasAndEndsWithTheReceiver()
    {
        QPushButton button;
        int clicks = 0;
        {
            // The receiver lives only in this block. The lambda throws on the first click, which
            // yields the single error "x".
            QObject receiver;
            kit::on(&button, &QPushButton::clicked, &receiver, [&] {
                ++clicks;
                throw kit::Error(QStringLiteral("x"));
            });
            button.click();
        }
        // The connection ends with its receiver, so clicks stays at 1 and no second error is
        // recorded.
        button.click();   // the receiver is gone: no call
        QCOMPARE(clicks, 1);
        QCOMPARE(dialogs->errors, QStringList{QStringLiteral("x")});
    }

    // Destroying a shown window hides it in QDialog's destructor; the focused line edit then
    // finishes editing after the window's own part is gone and must not reach its handler.
    void onStaysQuietOnceTheReceiverIsBeingDestroyed()
    {
        int finishedCalls = 0;
        auto* window = new TEditingFrm(&finishedCalls);
        window->show();
        // The window is made active and the test waits until the edit really has focus. Without
        // focus, clearing it would not finish editing.
        QApplication::setActiveWindow(window);
        window->edit->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return window->edit->hasFocus(); }));
        QTest::keyClicks(window->edit, QStringLiteral("1"));
        // The first finish happens with the window intact, so it must count once.
        window->edit->clearFocus();   // while whole, the handler runs
        QCOMPARE(finishedCalls, 1);
        window->edit->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return window->edit->hasFocus(); }));
        QTest::keyClicks(window->edit, QStringLiteral("2"));
        // The edit is focused again with new text. Deleting the window now finishes editing during
        // destruction, and that call must not reach editFinished.
        delete window;
        QCOMPARE(finishedCalls, 1);
    }

    void showModalCreatesRunsAndDestroys()
    {
        int seenShowRuns = -1;
        bool ranTheWindow = false;
        // The runner stands in for exec. Inside it the window must be modal, FormCreate must have
        // run once, and show must run FormShow.
        kit::setModalRunner([&](QDialog* d) {
            auto* w = qobject_cast<TSampleFrm*>(d);
            QVERIFY(w);
            ranTheWindow = true;
            QVERIFY(d->isModal());
            d->show();
            seenShowRuns = w->showRuns;
            QCOMPARE(w->createRuns, 1);
            w->btn_save->click();
            // accept ends the window as an OK would, after which showModal must have destroyed it.
            d->accept();
        });
        kit::showModal<TSampleFrm>(nullptr);
        QVERIFY(ranTheWindow);
        QCOMPARE(seenShowRuns, 1);
        QCOMPARE(TSampleFrm::instances, 0);
    }

    void showModalDestroysAfterAnErrorInTheRunner()
    {
        // The runner fails after showing the window. guard around showModal receives the error,
        // and the window must still be gone.
        kit::setModalRunner([](QDialog* d) {
            d->show();
            throw kit::Error(QStringLiteral("runner failed"));
        });
        QVERIFY(!kit::guard([] { kit::showModal<TSampleFrm>(nullptr); }));
        QCOMPARE(TSampleFrm::instances, 0);
        QCOMPARE(dialogs->errors, QStringList{QStringLiteral("runner failed")});
    }

    // The setup callback gets the window before it is shown, parented to owner. The value it sets
    // is visible to the runner, and the window is destroyed afterwards. The second half shows that
    // without a setup each call builds an untouched window.
    void showModalWithoutGlobalHandsOverRunsAndDestroys()
    {
        QWidget owner;
        TSampleFrm* handed = nullptr;
        TSampleFrm* found = nullptr;
        int seenShowRuns = -1;
        kit::setModalRunner([&](QDialog* d) {
            QVERIFY(d->isModal());
            d->show();
            // Finds the one visible TSampleFrm. Matching it with the handed pointer shows that
            // setup and runner saw the same object.
            found = testsupport::shownWindow<TSampleFrm>();
            QVERIFY(found);
            seenShowRuns = found->showRuns;
            QCOMPARE(found->counter->value(), 7);
            found->btn_save->click();
            // The save ran without failing, so it added both steps.
            QCOMPARE(found->saveSteps, 2);
        });
        kit::showModal<TSampleFrm>(&owner, [&](TSampleFrm* w) {
            handed = w;
            QCOMPARE(w->showRuns, 0);   // handed over before it is shown
            QCOMPARE(w->parentWidget(), &owner);
            w->counter->setValue(7);
        });
        QVERIFY(handed);
        QCOMPARE(found, handed);
        QCOMPARE(seenShowRuns, 1);
        QCOMPARE(TSampleFrm::instances, 0);
        // No TSampleFrm remains at all, hidden ones included.
        QVERIFY(testsupport::openWindows<TSampleFrm>().isEmpty());

        // without setup: a fresh window, nothing handed over
        int counterSeen = -1;
        kit::setModalRunner([&](QDialog* d) {
            d->show();
            found = testsupport::shownWindow<TSampleFrm>();
            QVERIFY(found);
            QCOMPARE(found->parentWidget(), &owner);
            // During the run exactly one window exists, the fresh one. Its counter reads 0 because
            // nothing set it.
            QCOMPARE(TSampleFrm::instances, 1);
            counterSeen = found->counter->value();
        });
        kit::showModal<TSampleFrm>(&owner);
        QCOMPARE(counterSeen, 0);
        QCOMPARE(TSampleFrm::instances, 0);
    }

    void showModalWithoutGlobalDestroysAfterAnError_data()
    {
        // The failure is placed in the setup callback, the runner, or FormShow in turn. Each must
        // leave no window and exactly one error carrying that step's text.
        QTest::addColumn<QString>("failingStep");
        QTest::newRow("setup") << QStringLiteral("setup");
        QTest::newRow("runner") << QStringLiteral("runner");
        QTest::newRow("FormShow") << QStringLiteral("FormShow");
    }
    void showModalWithoutGlobalDestroysAfterAnError()
    {
        QFETCH(QString, failingStep);
        // The window does not exist yet, so the FormShow failure is armed through the static flag.
        TSampleFrm::failShow = failingStep == QLatin1String("FormShow");
        kit::setModalRunner([&](QDialog* d) {
            d->show();
            if (failingStep == QLatin1String("runner"))
                throw kit::Error(QStringLiteral("failed in the runner"));
        });
        QVERIFY(!kit::guard([&] {
            kit::showModal<TSampleFrm>(nullptr, [&](TSampleFrm*) {
                if (failingStep == QLatin1String("setup"))
                    throw kit::Error(QStringLiteral("failed in setup"));
            });
        }));
        QCOMPARE(TSampleFrm::instances, 0);
        const QString expected = failingStep == QLatin1String("FormShow") ? QStringLiteral("เปิดหน้าต่างไม่สำเร็จ")
                                 : failingStep == QLatin1String("setup")  ? QStringLiteral("failed in setup")
                                                                          : QStringLiteral("failed in the runner");
        QCOMPARE(dialogs->errors, QStringList{expected});
    }

    void shownWindowIsTheOneShownWindowOfItsClass()
    {
        // openWindows lists every existing window of the class, hidden ones too. shownWindows
        // lists only visible ones.
        TSampleFrm hidden(nullptr);
        QCOMPARE(testsupport::openWindows<TSampleFrm>(), QList<TSampleFrm*>{&hidden});
        QVERIFY(testsupport::shownWindows<TSampleFrm>().isEmpty());

        TSampleFrm first(nullptr);
        first.show();
        QCOMPARE(testsupport::shownWindow<TSampleFrm>(), &first);

        TSampleFrm second(nullptr);
        second.show();
        // With two shown, shownWindows returns both. shownWindow requires exactly one.
        QCOMPARE(testsupport::shownWindows<TSampleFrm>().size(), 2);   // shownWindow() would fail here
    }

    void errorInFormShowClosesTheWindowAndReachesTheCaller()
    {
        TSampleFrm::failShow = true;
        bool runnerSawWindow = false;
        kit::setModalRunner([&](QDialog* d) {
            d->show();
            // This line runs after show returns, and the check below expects it to have run. The
            // failing FormShow therefore does not end the runner; its error reaches the guard
            // around showModal instead.
            runnerSawWindow = qobject_cast<TSampleFrm*>(d) != nullptr;
        });
        QVERIFY(!kit::guard([] { kit::showModal<TSampleFrm>(nullptr); }));
        QVERIFY(runnerSawWindow);
        QCOMPARE(TSampleFrm::instances, 0);
        QCOMPARE(dialogs->errors, QStringList{QStringLiteral("เปิดหน้าต่างไม่สำเร็จ")});
    }

    void errorInFormShowEndsARealModalLoopToo()
    {
        TSampleFrm::failShow = true;
        // With the real modal loop, exec only returns if the failed window closes itself, so the
        // test would hang otherwise.
        kit::setModalRunner({});   // dialog->exec(): the failed window must close by itself
        QVERIFY(!kit::guard([] { kit::showModal<TSampleFrm>(nullptr); }));
        QCOMPARE(TSampleFrm::instances, 0);
        QCOMPARE(dialogs->errors, QStringList{QStringLiteral("เปิดหน้าต่างไม่สำเร็จ")});
    }

    // FormCreate runs once per object and FormShow only on the first show. FormClose runs on each
    // hide, including the one reject causes: 1, then 2. The caption set in the constructor becomes
    // the window title.
    void formShowRunsOnceAndFormCloseOnClosing()
    {
        TSampleFrm window(nullptr);
        window.show();
        window.hide();
        window.show();
        QCOMPARE(window.createRuns, 1);
        QCOMPARE(window.showRuns, 1);
        QCOMPARE(window.closeRuns, 1);
        window.reject();
        QCOMPARE(window.closeRuns, 2);
        QCOMPARE(window.windowTitle(), QStringLiteral("หน้าต่างทดสอบ"));
    }

    // Each call builds a new window, so saveSteps is 0 in both even though the first run clicked
    // save.
    void openingTwiceGivesAFreshWindow()
    {
        QList<QDialog*> seen;
        kit::setModalRunner([&](QDialog* d) {
            seen << d;
            d->show();
            auto* w = qobject_cast<TSampleFrm*>(d);
            QVERIFY(w);
            QCOMPARE(w->saveSteps, 0);
            w->btn_save->click();
        });
        kit::showModal<TSampleFrm>(nullptr);
        kit::showModal<TSampleFrm>(nullptr);
        QCOMPARE(seen.size(), 2);
        QCOMPARE(TSampleFrm::instances, 0);
    }

    // Queued answers are used in order. An empty confirm queue answers true, and an empty file
    // queue answers an empty string, read as cancelled. Every call is recorded: two confirmations,
    // one message and one opened URL.
    void scriptedDialogsRecordAndAnswer()
    {
        dialogs->confirmAnswers << false;
        dialogs->fileAnswers << QStringLiteral("/tmp/a.pdf");
        QCOMPARE(kit::confirm(QStringLiteral("ต้องการลบข้อมูลใช่หรือไม่?")), false);
        QCOMPARE(kit::confirm(QStringLiteral("อีกครั้ง")), true);   // empty queue: OK
        kit::showMessage(QStringLiteral("ลบข้อมูลสำเร็จ"));
        QCOMPARE(kit::dialogs().openFileName(QStringLiteral("แนบเอกสาร"), QStringLiteral("*.pdf")),
                 QStringLiteral("/tmp/a.pdf"));
        QCOMPARE(kit::dialogs().openFileName(QStringLiteral("แนบเอกสาร"), QStringLiteral("*.pdf")),
                 QString());   // empty queue: cancelled
        QVERIFY(kit::dialogs().openUrl(QUrl::fromLocalFile(QStringLiteral("/tmp/x.xls"))));
        QCOMPARE(dialogs->confirmations.size(), 2);
        QCOMPARE(dialogs->messages, QStringList{QStringLiteral("ลบข้อมูลสำเร็จ")});
        QCOMPARE(dialogs->openedUrls.value(0).toLocalFile(), QStringLiteral("/tmp/x.xls"));
    }

    void iconsAreDrawnAndDistinct()
    {
        QSet<qint64> seen;
        // Each named picture must be non-null and paint at least one pixel that is not fully
        // transparent at 32×32.
        for (const QString& name : kit::iconNames()) {
            const QIcon i = kit::icon(name);
            QVERIFY2(!i.isNull(), qPrintable(name));
            const QImage image = i.pixmap(32, 32).toImage();
            bool painted = false;
            // The scan stops at the first painted pixel.
            for (int y = 0; y < image.height() && !painted; ++y)
                for (int x = 0; x < image.width() && !painted; ++x)
                    painted = qAlpha(image.pixel(x, y)) > 0;
            QVERIFY2(painted, qPrintable(name));
            seen.insert(i.cacheKey());
        }
        // One cacheKey per name means no two names share a picture.
        QCOMPARE(seen.size(), kit::iconNames().size());
        // An unknown name still gets a picture, and asking twice for "ok" returns the same cached
        // icon.
        QVERIFY(!kit::icon(QStringLiteral("no-such-picture")).isNull());
        QCOMPARE(kit::icon(QStringLiteral("ok")).cacheKey(), kit::icon(QStringLiteral("ok")).cacheKey());
    }

    void statusPicturesDifferPerCode()
    {
        QSet<QRgb> centres;
        // Status codes 1 to 5 are sampled at the same point (6, 16) of a 32×32 image. Five
        // distinct colours mean each code is drawn differently.
        for (int code = 1; code <= 5; ++code) {
            const QImage image = kit::icon(QStringLiteral("status%1").arg(code)).pixmap(32, 32).toImage();
            centres.insert(image.pixel(6, 16));
        }
        QCOMPARE(centres.size(), 5);
    }

    void statusPicturesKeepTheirColours_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("under review") << 1 << QColor(0x1e, 0x88, 0xe5);
        QTest::newRow("sent back") << 2 << QColor(0xfb, 0x8c, 0x00);
        QTest::newRow("review completed") << 3 << QColor(0x43, 0xa0, 0x47);
        QTest::newRow("sent back after import") << 4 << QColor(0xe5, 0x39, 0x35);
        QTest::newRow("imported") << 5 << QColor(0x8e, 0x24, 0xaa);
    }

    void statusPicturesKeepTheirColours()
    {
        QFETCH(int, code);
        QFETCH(QColor, colour);
        // Left of the number, inside the disc, at the grid's picture size and at the ribbon's.
        for (int size : {18, 32}) {
            const QImage image = kit::icon(QStringLiteral("status%1").arg(code)).pixmap(size, size).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            QCOMPARE(QColor(image.pixel(size / 4, size / 2)), colour);
        }
    }

    void unknownNamesGetAPicture()
    {
        const QImage image = kit::icon(QStringLiteral("no-such-picture")).pixmap(32, 32).toImage();
        bool painted = false;
        for (int y = 0; y < image.height() && !painted; ++y)
            for (int x = 0; x < image.width() && !painted; ++x)
                painted = qAlpha(image.pixel(x, y)) == 255;
        QVERIFY(painted);
    }

    void ribbonTabsGroupsAndButtons()
    {
        kit::Ribbon ribbon;
        kit::RibbonTab* tab1 = ribbon.addTab(QStringLiteral("projectsTab"), QStringLiteral("ระบบงานโครงการ"));
        kit::RibbonTab* regist = ribbon.addTab(QStringLiteral("regist_menu"), QStringLiteral("ระบบงานทะเบียน"));
        kit::RibbonGroup* group = tab1->addGroup(QStringLiteral("หน่วยงาน"));
        kit::RibbonButton* b = group->addButton(QStringLiteral("projectRegisterButton"),
                                                QStringLiteral("ลงทะเบียน โครงการ"), kit::icon(QStringLiteral("add")));
        // Buttons are found by their object name across the whole ribbon, not per tab.
        QCOMPARE(ribbon.button(QStringLiteral("projectRegisterButton")), b);
        // Without setHint, the hint and the accessible name both take the button's caption.
        // setHint then also sets the tool tip.
        QCOMPARE(b->hint(), QStringLiteral("ลงทะเบียน โครงการ"));
        QCOMPARE(b->accessibleName(), QStringLiteral("ลงทะเบียน โครงการ"));
        b->setHint(QStringLiteral("การจัดการข้อมูล โครงการฯ 5 ปี "));
        QCOMPARE(b->toolTip(), QStringLiteral("การจัดการข้อมูล โครงการฯ 5 ปี "));
        int clicks = 0;
        QObject::connect(b, &QToolButton::clicked, [&] { ++clicks; });
        b->setEnabled(false);
        // A real mouse click on a disabled button emits nothing.
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(clicks, 0);   // a disabled command does nothing
        b->setEnabled(true);
        int commands = 0;
        QObject::connect(b, &kit::RibbonButton::commandRequested, [&] { ++commands; });
        // clicked is emitted at once. commandRequested waits for the event loop, which
        // QTRY_COMPARE spins until it arrives.
        b->click();
        QCOMPARE(clicks, 1);
        // The command comes from the event loop: the press has returned before it runs.
        QCOMPARE(commands, 0);
        QTRY_COMPARE(commands, 1);
        QVERIFY(ribbon.isTabVisible(regist));
        ribbon.setTabVisible(regist, false);
        QVERIFY(!ribbon.isTabVisible(regist));
        QCOMPARE(ribbon.tab(QStringLiteral("regist_menu")), regist);
        // The first tab added stays active. Hiding another tab does not change that.
        QCOMPARE(ribbon.activeTab(), tab1);
    }

    // The Return and keypad Enter presses below must neither click save nor close the window. This
    // is checked by saveSteps and isVisible at the end.
    void enterPressesNoButtonOfAWindow()
    {
        // btn_save is a plain QPushButton, which a dialog would make its default button.
        TSampleFrm window(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.btn_save->isDefault());
        QVERIFY(!window.btn_save->autoDefault());
        window.counter->setFocus();
        QTest::keyClick(window.counter, Qt::Key_Return);
        QTest::keyClick(window.counter, Qt::Key_Enter, Qt::KeypadModifier);
        window.btn_save->setFocus();   // a focused button does not become the default either
        window.counter->setFocus();
        QTest::keyClick(window.counter, Qt::Key_Return);
        QCOMPARE(window.saveSteps, 0);
        QVERIFY(window.isVisible());
    }

    void enterAloneDoesNotConfirm()
    {
        // The real question box: Cancel is its default button, so Enter answers Cancel.
        kit::setDialogs(nullptr);
        QString defaultButton;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (box->defaultButton())
                defaultButton = box->defaultButton()->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        const bool answer = kit::confirm(QStringLiteral("ต้องการลบข้อมูลใช่หรือไม่?"));
        // The scripted dialogs are installed again before the checks, so the member points at live
        // dialogs for the rest of the test and for cleanup.
        dialogs = kit::installScriptedDialogs();
        QCOMPARE(defaultButton, QStringLiteral("ยกเลิก"));
        QVERIFY(!answer);
    }

    void statusPanelsSpeakAndShortenWithATip()
    {
        kit::PanelStatusBar bar;
        bar.setPanelCount(4);
        // Panel 1 is the first to give up room when the bar is too narrow.
        bar.setShrinkOrder({1});
        bar.setPanelText(0, QStringLiteral("INS"));
        bar.setPanelText(1, QStringLiteral("พัฒนาโดย กลุ่มงานข้อมูลสารสนเทศและการสื่อสาร สำนักงานจังหวัด"));
        bar.setPanelText(2, QStringLiteral("นายวีระพงษ์ สุวรรณคำ"));
        bar.setPanelText(3, QStringLiteral("admin"));
        bar.resize(2000, 24);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        for (int i = 0; i < 4; ++i) {
            // Wide enough: every panel shows its whole text, without a tip.
            QTRY_COMPARE(bar.shownPanelText(i), bar.panelText(i));
            QVERIFY(bar.panel(i)->toolTip().isEmpty());
        }
        // Narrow: the panel named first gives up its room and shows its text cut short.
        const int narrow = bar.panel(0)->width() + bar.panel(2)->width() + bar.panel(3)->width() + 120;
        bar.resize(narrow, 24);
        QTRY_VERIFY(bar.shownPanelText(1) != bar.panelText(1));
        QVERIFY(bar.shownPanelText(1).endsWith(QStringLiteral("…")));
        QCOMPARE(bar.panel(1)->toolTip(), bar.panelText(1));
        QTRY_COMPARE(bar.shownPanelText(2), bar.panelText(2));
        QTRY_COMPARE(bar.shownPanelText(3), bar.panelText(3));
        // Narrower still: the others shorten too, each with its whole text as tip.
        bar.resize(120, 24);
        QTRY_VERIFY(bar.shownPanelText(2) != bar.panelText(2));
        QCOMPARE(bar.panel(2)->toolTip(), bar.panelText(2));
        // Whatever it shows, a panel tells assistive technology its whole text.
        for (int i = 0; i < 4; ++i) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar.panel(i));
            QVERIFY(face);
            QCOMPARE(face->text(QAccessible::Name), bar.panelText(i));
        }
        // The accessible name follows later text changes as well.
        bar.setPanelText(3, QStringLiteral("staff"));
        QCOMPARE(QAccessible::queryAccessibleInterface(bar.panel(3))->text(QAccessible::Name), QStringLiteral("staff"));
    }

    void wrappedHeadingGrowsAndShrinksWithItsText()
    {
        HeadingPage p;
        p.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.page));
        // The first measurement is the height of the short heading, which the later short text
        // must return to.
        const int oneLine = p.heading->height();
        QVERIFY(p.showsWhole());

        p.heading->label()->setText(kLongHeading);
        QTRY_VERIFY(p.heading->height() > 2 * oneLine); // wrapped to several lines
        QVERIFY(p.showsWhole());

        p.heading->label()->setText(QStringLiteral("โครงการสั้น"));
        QTRY_COMPARE(p.heading->height(), oneLine);
        QVERIFY(p.showsWhole());
    }

    void wrappedHeadingOfTheSameHeightLeavesThePageAsItIs()
    {
        HeadingPage p;
        p.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.page));
        // Layout work still pending from showing the page is flushed before the filter starts
        // counting. Only requests caused by the new text are counted.
        QCoreApplication::processEvents();
        LayoutRequests requests;
        p.page.installEventFilter(&requests);
        const QRect belowBefore = p.below->geometry();

        // This text keeps the heading's height at this width, so the page gets no layout request
        // and the line edit does not move.
        p.heading->label()->setText(QStringLiteral("เป็นโครงการที่ขอใช้งบประมาณจาก : งบจังหวัด"));
        QCoreApplication::processEvents();
        QCOMPARE(requests.count, 0);
        QCOMPARE(p.heading->label()->text(), QStringLiteral("เป็นโครงการที่ขอใช้งบประมาณจาก : งบจังหวัด"));
        QCOMPARE(p.below->geometry(), belowBefore);
        QVERIFY(p.showsWhole());

        p.heading->label()->setText(kLongHeading); // another height: the page is laid out again
        QTRY_VERIFY(requests.count > 0);
        QTRY_VERIFY(p.showsWhole());
    }

    void wrappedHeadingFollowsTextsSetWhileHiddenAndItsWidth()
    {
        HeadingPage p;
        p.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.page));
        // The text changes while the heading is hidden. After show, the heading must still take
        // the height of the new text.
        p.heading->hide();
        p.heading->label()->setText(kLongHeading);
        QCoreApplication::processEvents();
        p.heading->show();
        QTRY_VERIFY(p.showsWhole());
        QVERIFY(p.heading->height() > 26);

        const int atWidth320 = p.heading->height();
        // At 200 pixels the same text wraps onto more lines, so the heading must grow taller than
        // at 320.
        p.page.resize(200, 400); // narrower: more lines
        QTRY_VERIFY(p.heading->height() > atWidth320);
        QVERIFY(p.showsWhole());
    }

    // The heading takes the height QLabel finds for its text at the heading's width, for short
    // and long names, at any width, in the heading's bold, larger font; the next paint draws it
    // whole.
    void wrappedHeadingMeasuredAsByTheLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("bold");
        const QString two = QStringLiteral("เป็นโครงการที่ขอใช้งบประมาณจาก : งบจังหวัด");
        for (const int width : {90, 200, 320, 700})
            for (const bool bold : {false, true}) {
                const QByteArray suffix = QByteArray(" at ") + QByteArray::number(width) + (bold ? " bold" : "");
                QTest::newRow(("short" + suffix).constData()) << QStringLiteral("โครงการสั้น") << width << bold;
                QTest::newRow(("budget" + suffix).constData()) << two << width << bold;
                QTest::newRow(("long" + suffix).constData()) << kLongHeading << width << bold;
                QTest::newRow(("latin" + suffix).constData()) << QStringLiteral("Road 4 (phase 2): works") << width << bold;
            }
    }

    void wrappedHeadingMeasuredAsByTheLabel()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, bold);
        const QString name = QApplication::style()->name();
        // The Fusion style gives the same metrics on every platform. The previous style is
        // restored after the block, once the page has been destroyed.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
        {
            HeadingPage p;
            if (bold) {
                QFont font = p.heading->label()->font();
                font.setBold(true);
                // Bold and 10% larger, like the heading's own font as described above.
                font.setPointSizeF(font.pointSizeF() * 1.1);
                p.heading->label()->setFont(font);
            }
            p.page.resize(width + 18, 400);
            p.page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&p.page));
            p.heading->label()->setText(text);
            QCoreApplication::processEvents();
            const QLabel* label = p.heading->label();
            // The expected height is the label's own heightForWidth at its current width, raised
            // to the 26-pixel minimum set in HeadingPage.
            QTRY_COMPARE(p.heading->height(), qMax(26, label->heightForWidth(label->width())));
            QVERIFY(p.showsWhole());
        }
        QApplication::setStyle(QStyleFactory::create(name));
    }

    void statusBarPanelsAndHeader()
    {
        kit::PanelStatusBar bar;
        bar.setPanelCount(9);
        QCOMPARE(bar.panelCount(), 9);
        bar.setPanelText(4, QStringLiteral("admin"));
        QCOMPARE(bar.panelText(4), QStringLiteral("admin"));
        QCOMPARE(bar.panelText(2), QString());
        // Reading panel 12 of 9 gives an empty string, and the write below is accepted without
        // effect or crash.
        QCOMPARE(bar.panelText(12), QString());   // out of range: nothing, no crash
        bar.setPanelText(12, QStringLiteral("x"));
        kit::HeaderStrip strip(QStringLiteral("ตรวจสอบข้อมูลโครงการ"));
        // The header strip is bold and its accessible name is its text.
        QVERIFY(strip.font().bold());
        QCOMPARE(strip.accessibleName(), QStringLiteral("ตรวจสอบข้อมูลโครงการ"));
    }
};

// The program's own application object, so that its safety net is under test too.
int main(int argc, char** argv)
{
    kit::SafeApplication app(argc, argv);
    // Assuming 96 DPI keeps font and pixel sizes independent of the screen, so the pixel and
    // heading measurements stay the same on every machine.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // The test object is created after the application object, so QWidget-based tests have an
    // application to run in.
    TestUiCore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ui_core.moc"
