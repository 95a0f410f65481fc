// The look-up of similar projects in the register (similar/SimilarProjects) on a small fixture:
// two agencies' wordings of one road are found, another work in the same subdistrict, the same
// name in another district, subdistrict or plan period are not.
#include "similar/SimilarProjects.h"
#include "tests/support/ScratchDb.h"

#include <QTest>

#include <memory>

namespace {

QList<qint64> idsOf(const QList<similar::SimilarProject>& found)
{
    QList<qint64> ids;
    for (const similar::SimilarProject& p : found)
        ids << p.projectId;
    std::sort(ids.begin(), ids.end());
    return ids;
}

similar::ProjectToMatch roadOf201()
{
    similar::ProjectToMatch p;
    p.projectId = 201;
    p.periodId = 2;
    p.name = QStringLiteral("ก่อสร้างถนนคอนกรีตเสริมเหล็ก หมู่ที่ 3 บ้านริมใต้");
    p.province = QStringLiteral("50");
    p.district = QStringLiteral("07");
    p.subdistrict = QStringLiteral("01");
    return p;
}

} // namespace

class SimilarLookupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::ScratchDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::ScratchDb>(QStringList{
            QStringLiteral("tests/support/fixtures/base.sql"), QStringLiteral("tests/similar/fixtures/similar.sql")});
    }

    void cleanupTestCase() { m_db.reset(); }

    void theOtherAgencysWordingOfTheRoadIsFound()
    {
        QObject owner;
        const QList<similar::SimilarProject> found = similar::findSimilarProjects(&owner, roadOf201());
        // 202: the other agency's wording; 206: the same road for the whole district. Not 203
        // (water supply in the same village), 204 (another district), 205 (another plan
        // period), 207 (another subdistrict), nor 201 itself.
        QCOMPARE(idsOf(found), (QList<qint64>{202, 206}));

        const auto p202 = std::find_if(found.begin(), found.end(), [](const auto& p) { return p.projectId == 202; });
        QCOMPARE(p202->agency, QStringLiteral("สำนักงานเกษตรจังหวัดเชียงใหม่"));
        QCOMPARE(p202->districtName, QStringLiteral("แม่ริม"));
        QCOMPARE(p202->subdistrictName, QStringLiteral("ริมใต้"));
        QCOMPARE(p202->amount.toLongLong(), 480000);
        QCOMPARE(p202->reviewState, QStringLiteral("ตรวจสอบโครงการสำเร็จ"));
        QCOMPARE(p202->periodId, 2);
        const auto p206 = std::find_if(found.begin(), found.end(), [](const auto& p) { return p.projectId == 206; });
        QVERIFY(p206->subdistrictName.isEmpty());
        QVERIFY(p206->amount.isNull());
        // most similar first
        QVERIFY(found.first().score >= found.last().score);
    }

    void aProjectNotStoredYetMeetsEveryone()
    {
        QObject owner;
        similar::ProjectToMatch p = roadOf201();
        p.projectId.reset();
        QCOMPARE(idsOf(similar::findSimilarProjects(&owner, p)), (QList<qint64>{201, 202, 206}));
    }

    void aWholeDistrictProjectMeetsEverySubdistrict()
    {
        QObject owner;
        similar::ProjectToMatch p = roadOf201();
        p.projectId = 206;
        p.subdistrict.clear();
        QCOMPARE(idsOf(similar::findSimilarProjects(&owner, p)), (QList<qint64>{201, 202, 207}));
    }

    void anotherWorkFindsNothing()
    {
        QObject owner;
        similar::ProjectToMatch p = roadOf201();
        p.projectId = 203;
        p.name = QStringLiteral("ขยายเขตประปาหมู่บ้าน หมู่ที่ 3 บ้านริมใต้");
        QVERIFY(similar::findSimilarProjects(&owner, p).isEmpty());
    }

    void nothingWithoutPeriodDistrictOrName()
    {
        QObject owner;
        for (int missing = 0; missing < 3; ++missing) {
            similar::ProjectToMatch p = roadOf201();
            if (missing == 0) p.periodId = 0;
            if (missing == 1) p.district.clear();
            if (missing == 2) p.name = QStringLiteral("   ");
            QVERIFY(similar::findSimilarProjects(&owner, p).isEmpty());
        }
    }

    void marksOfAList()
    {
        QObject owner;
        similar::SimilarMarks marks(&owner);
        marks.load({2});
        QVERIFY(marks.hasSimilar(201));
        QVERIFY(marks.hasSimilar(202));
        QVERIFY(marks.hasSimilar(206));
        QVERIFY(marks.hasSimilar(207)); // meets 206, the whole-district road
        QVERIFY(!marks.hasSimilar(203));
        QVERIFY(!marks.hasSimilar(204));
        QVERIFY(!marks.hasSimilar(205)); // not loaded: another plan period
        QCOMPARE(marks.mostSimilar(203), std::nullopt);
        const std::optional<qint64> other = marks.mostSimilar(202);
        QVERIFY(other == 201 || other == 206);
        marks.load({1});
        QVERIFY(!marks.hasSimilar(205)); // alone in its plan period
        QVERIFY(!marks.hasSimilar(201));
    }
};

QTEST_GUILESS_MAIN(SimilarLookupTest)
#include "tst_lookup.moc"
