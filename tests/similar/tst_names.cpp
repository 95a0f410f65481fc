// The matcher of project names (similar/SimilarNames): which wordings count as the same work and
// which do not, the words a name is cut into, the place rule and the edit distance.
#include "similar/SimilarNames.h"

#include <QTest>

using similar::Place;

// Each *_data slot builds a table whose rows are fetched by the slot of the same name without the
// suffix, so every column's name and type in addColumn must match its QFETCH there. Only the
// expected results of the similar functions are checked, never how they reach them.
class SimilarNamesTest : public QObject {
    Q_OBJECT

private slots:
    // The rows expected true reword one work: reordering, a one-letter slip, a tone mark placed
    // after the vowel instead of before, extra spaces, lead words, punctuation, abbreviations, and
    // a length written in other units. The rows expected false change the place, the kind of work,
    // a village or lane number, or the object of the work.
    void sameWorkOrNot_data()
    {
        QTest::addColumn<QString>("nameA");
        QTest::addColumn<QString>("nameB");
        QTest::addColumn<QString>("districtB");
        QTest::addColumn<QString>("subdistrictB");
        QTest::addColumn<bool>("same");
        // side A is always in district แม่ริม, subdistrict ริมใต้
        const QString district = QStringLiteral("แม่ริม"), sub = QStringLiteral("ริมใต้");
        // Most rows use this one road name as side A, so each row changes only one thing on side B
        // against it.
        const QString road = QStringLiteral("ก่อสร้างถนนคอนกรีตเสริมเหล็ก หมู่ที่ 3 บ้านป่าสัก");
        QTest::newRow("identical") << road << road << district << sub << true;
        QTest::newRow("reordered") << road << QStringLiteral("บ้านป่าสัก หมู่ที่ 3 ก่อสร้างถนนคอนกรีตเสริมเหล็ก")
                                   << district << sub << true;
        QTest::newRow("typing slip") << road << QStringLiteral("ก่อสร้างถนนคอนกรีตเสริมเหล้ก หมู่ที่ 3 บ้านป่าสัก")
                                     << district << sub << true;
        QTest::newRow("tone mark after sara am")
            << QStringLiteral("ก่อสร้างรางระบายน้ำ หมู่ที่ 4") << QStringLiteral("ก่อสร้างรางระบายนำ้ หมู่ที่ 4")
            << district << sub << true;
        QTest::newRow("spacing") << QStringLiteral("ส่งเสริมการท่องเที่ยวชุมชนบ้านแม่กำปอง")
                                 << QStringLiteral("ส่งเสริม การท่อง เที่ยว ชุมชน  บ้านแม่กำปอง")
                                 << district << sub << true;
        QTest::newRow("lead words") << road << QStringLiteral("โครงการ กิจกรรมหลัก: ก่อสร้างถนนคอนกรีตเสริมเหล็ก หมู่ที่ 3 บ้านป่าสัก")
                                    << district << sub << true;
        QTest::newRow("punctuation") << road << QStringLiteral("ก่อสร้างถนนคอนกรีตเสริมเหล็ก (หมู่ที่ 3) \"บ้านป่าสัก\".")
                                     << district << sub << true;
        QTest::newRow("abbreviations") << road << QStringLiteral("ก่อสร้างถนน คสล. ม.3 บ้านป่าสัก")
                                       << district << sub << true;
        QTest::newRow("length written otherwise")
            << QStringLiteral("ก่อสร้างถนน คสล. ม.6 ระยะทาง 1,200 เมตร") << QStringLiteral("ก่อสร้างถนน คสล. หมู่ที่ 6 ยาว 1.2 กม.")
            << district << sub << true;
        // An empty subdistrict on side B stands for a project covering the whole district, and
        // this row expects it to match side A's named subdistrict.
        QTest::newRow("whole district on one side") << road << road << district << QString() << true;
        QTest::newRow("different district") << road << road << QStringLiteral("สันทราย") << sub << false;
        QTest::newRow("different subdistrict") << road << road << district << QStringLiteral("ริมเหนือ") << false;
        QTest::newRow("another work, same village")
            << road << QStringLiteral("ขยายเขตประปาหมู่บ้าน หมู่ที่ 3 บ้านป่าสัก") << district << sub << false;
        QTest::newRow("another village number")
            << road << QStringLiteral("ก่อสร้างถนนคอนกรีตเสริมเหล็ก หมู่ที่ 13 บ้านป่าสัก") << district << sub << false;
        // Both sides hold the numbers 3 and 5, so this row only passes if lane numbers are
        // compared with lane numbers and village numbers with village numbers, not as one pool of
        // numbers.
        QTest::newRow("lane and village numbers swapped")
            << QStringLiteral("ก่อสร้างถนน คสล. ซอย 3 หมู่ที่ 5") << QStringLiteral("ก่อสร้างถนน คสล. ซอย 5 หมู่ที่ 3")
            << district << sub << false;
        QTest::newRow("another object of the same kind")
            << QStringLiteral("ส่งเสริมการปลูกข้าวอินทรีย์") << QStringLiteral("ส่งเสริมการเลี้ยงโคเนื้อ") << district << sub << false;
        // The second name is the first with more letters at its end, and the row expects no match
        // even though the first name is a prefix of the second.
        QTest::newRow("another village whose name extends the first")
            << QStringLiteral("ขุดลอกหนองสาธารณะหนองบัว") << QStringLiteral("ขุดลอกหนองสาธารณะหนองบัวหลวง")
            << district << sub << false;
    }

    // Side A's place is fixed here and side B's comes from the row; the last two Place members
    // stay empty on both sides.
    void sameWorkOrNot()
    {
        QFETCH(QString, nameA);
        QFETCH(QString, nameB);
        QFETCH(QString, districtB);
        QFETCH(QString, subdistrictB);
        QFETCH(bool, same);
        const Place a{QStringLiteral("แม่ริม"), QStringLiteral("ริมใต้"), {}, {}};
        const Place b{districtB, subdistrictB, {}, {}};
        QCOMPARE(similar::looksLikeSameWork(nameA, a, nameB, b), same);
        // the relation does not depend on which side is asked first
        QCOMPARE(similar::looksLikeSameWork(nameB, b, nameA, a), same);
    }

    // The words are compared as an ordered list, so a change in the order nameWords returns them
    // in fails these rows even when the same words come back.
    void wordsOfAName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("words");
        // The lead word and the filler are dropped and the rest of the run-together name is cut
        // into four separate words.
        QTest::newRow("lead words and filler left out")
            << QStringLiteral("โครงการส่งเสริมการปลูกกาแฟ") << QStringList{QStringLiteral("ส่ง"), QStringLiteral("เสริม"),
                                                                       QStringLiteral("ปลูก"), QStringLiteral("กาแฟ")};
        // The abbreviation is written out as one full word rather than kept or dropped.
        QTest::newRow("abbreviation written out")
            << QStringLiteral("ถนน คสล.") << QStringList{QStringLiteral("ถนน"), QStringLiteral("คอนกรีตเสริมเหล็ก")};
        QTest::newRow("punctuation and spaces")
            << QStringLiteral("(ถนน) - กาแฟ ,") << QStringList{QStringLiteral("ถนน"), QStringLiteral("กาแฟ")};
        // The village number leaves the word list; villageAndLaneNumbers checks that analyse keeps
        // it in its own list.
        QTest::newRow("village number taken out") << QStringLiteral("ถนน หมู่ที่ 7") << QStringList{QStringLiteral("ถนน")};
    }

    void wordsOfAName()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, words);
        QCOMPARE(similar::nameWords(name), words);
    }

    // Two spellings of the same numbers: "05" gives lane "5" without the leading zero, and the
    // range "6-7" gives both villages. The abbreviated form with a dash between two village marks
    // must give the same lists.
    void villageAndLaneNumbers()
    {
        const similar::AnalysedName a = similar::analyse(QStringLiteral("ถนน ซอย 05 หมู่ที่ 6-7"));
        QCOMPARE(a.villages, (QStringList{QStringLiteral("6"), QStringLiteral("7")}));
        QCOMPARE(a.lanes, QStringList{QStringLiteral("5")});
        const similar::AnalysedName b = similar::analyse(QStringLiteral("ถนน ม.6 - ม.7 ซอย 5"));
        QCOMPARE(b.villages, a.villages);
        QCOMPARE(b.lanes, a.lanes);
    }

    void addressWrittenInTheName()
    {
        // All four Place members are set here, the last two repeating the district and subdistrict
        // names. The test expects the address written out at the end of the first name to leave
        // exactly the words of the shorter name without it.
        const Place place{QStringLiteral("แม่ออน"), QStringLiteral("แม่ทา"), QStringLiteral("แม่ออน"), QStringLiteral("แม่ทา")};
        QCOMPARE(similar::analyse(QStringLiteral("ขยายเขตประปา ม.1 ตำบลแม่ทา อ.แม่ออน จ.เชียงใหม่"), place).words,
                 similar::analyse(QStringLiteral("ขยายเขตประปา หมู่ที่ 1"), place).words);
    }

    // The endpoints are compared exactly as doubles: 1.0 for a name against itself, and 0.0
    // against an empty name or a name with no word in common.
    void scores()
    {
        const auto a = similar::analyse(QStringLiteral("ส่งเสริมการปลูกกาแฟ"));
        QCOMPARE(similar::nameSimilarity(a, a), 1.0);
        QCOMPARE(similar::nameSimilarity(a, similar::analyse(QString())), 0.0);
        QCOMPARE(similar::nameSimilarity(a, similar::analyse(QStringLiteral("ซ่อมแซมฝายน้ำล้น"))), 0.0);
    }

    // An empty subdistrict on either side matches any subdistrict of the same district. The same
    // subdistrict code in another district does not match, and two empty districts never match.
    void samePlace_data()
    {
        QTest::addColumn<QString>("districtA");
        QTest::addColumn<QString>("subA");
        QTest::addColumn<QString>("districtB");
        QTest::addColumn<QString>("subB");
        QTest::addColumn<bool>("same");
        QTest::newRow("both equal") << "07" << "01" << "07" << "01" << true;
        QTest::newRow("other subdistrict") << "07" << "01" << "07" << "02" << false;
        QTest::newRow("whole district, left") << "07" << "" << "07" << "02" << true;
        QTest::newRow("whole district, right") << "07" << "01" << "07" << "" << true;
        QTest::newRow("other district, same subdistrict code") << "07" << "01" << "13" << "01" << false;
        QTest::newRow("no district") << "" << "" << "" << "" << false;
    }

    void samePlace()
    {
        QFETCH(QString, districtA);
        QFETCH(QString, subA);
        QFETCH(QString, districtB);
        QFETCH(QString, subB);
        QFETCH(bool, same);
        QCOMPARE(similar::samePlace({districtA, subA, {}, {}}, {districtB, subB, {}, {}}), same);
    }

    // A swap of two neighbouring characters counts as one step: "abcd" to "acbd" is 1, not the 2 a
    // plain count of changes would give. The tone-mark row is the same swap in Thai code units.
    void editDistance_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("distance");
        QTest::newRow("equal") << "abc" << "abc" << 0;
        QTest::newRow("one changed") << "abc" << "abd" << 1;
        QTest::newRow("one missing") << "abc" << "ac" << 1;
        QTest::newRow("neighbours swapped") << "abcd" << "acbd" << 1;
        QTest::newRow("empty") << "" << "abc" << 3;
        QTest::newRow("tone mark moved") << QStringLiteral("ก่อสร้าง") << QStringLiteral("กอ่สร้าง") << 1;
    }

    // Each row is checked in both argument orders, so the distance has to be symmetric.
    void editDistance()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, distance);
        QCOMPARE(similar::editDistance(a, b), distance);
        QCOMPARE(similar::editDistance(b, a), distance);
    }
};

// QTEST_GUILESS_MAIN provides main with a QCoreApplication and no widgets. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(SimilarNamesTest)
#include "tst_names.moc"
