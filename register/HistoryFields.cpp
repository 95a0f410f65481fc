/*
 * Describes every register column that the change history knows: its table, the part of the window
 * that shows it, its caption and how its value is shown. It also answers lookups by table and
 * column. Three builder functions return the fields of the sheets in window order, and catalogue()
 * merges them once into a hash keyed "table.column". historyField() reads single entries from that
 * hash, historySheetColumns() collects the keys of one part, and historySheets() returns the fixed
 * list of parts. The catalogue is built on first use and never changed afterwards, so the pointers
 * it hands out stay valid for the rest of the program.
 */
#include "register/HistoryFields.h"

#include <QHash>

namespace {

using Kind = HistoryValueKind;
using Choices = QList<QPair<QString, QString>>;

// The table of most fields; field(), lookupField() and choiceField() fall back to it when no table
// is given.
const QString kRegister = QStringLiteral("regist_project_new");

// The parts of the window in their order on screen.
const QStringList& sheets()
{
    // Twelve captions in window order. historySheetColumns() compares a field's sheet to the
    // requested part as a plain string, so a field whose sheet string is not one of these is never
    // returned for a listed part.
    static const QStringList list = {
        QStringLiteral("รายละเอียด"), QStringLiteral("สถานะ"),     QStringLiteral("ส่วนที่ 1"),
        QStringLiteral("ส่วนที่ 2"),  QStringLiteral("ส่วนที่ 3"),  QStringLiteral("ส่วนที่ 4"),
        QStringLiteral("ส่วนที่ 5"),  QStringLiteral("ส่วนที่ 6"),  QStringLiteral("ส่วนที่ 7"),
        QStringLiteral("ส่วนที่ 8"),  QStringLiteral("ส่วนที่ 9"),  QStringLiteral("ข้อแก้ไข"),
    };
    return list;
}

// Base builder for every entry. It leaves choices and lookup empty and year at 0, which
// HistoryValues::caption() treats as a field without a year label.
HistoryField field(const QString& sheet, const QString& column, const QString& caption,
                   Kind kind = Kind::Text, const QString& table = kRegister)
{
    HistoryField f;
    f.table = table;
    f.column = column;
    f.sheet = sheet;
    f.caption = caption;
    f.kind = kind;
    return f;
}

// The lookup names a list that HistoryValues::load() reads; for example, "member" maps user_cid to
// user_fullname.
HistoryField lookupField(const QString& sheet, const QString& column, const QString& caption,
                         const QString& lookup, const QString& table = kRegister)
{
    HistoryField f = field(sheet, column, caption, Kind::Lookup, table);
    f.lookup = lookup;
    return f;
}

// HistoryValues::text() searches the pairs in order, and the first matching code gives the
// caption.
HistoryField choiceField(const QString& sheet, const QString& column, const QString& caption,
                         const Choices& choices, const QString& table = kRegister)
{
    HistoryField f = field(sheet, column, caption, Kind::Choice, table);
    f.choices = choices;
    return f;
}

// Codes start at 1 and follow the order of the captions: {"โครงการเดิม", "โครงการใหม่"} gives
// ("1", "โครงการเดิม") and ("2", "โครงการใหม่"). An empty list gives no choices.
Choices numbered(const QStringList& captions)
{
    Choices c;
    for (int i = 0; i < captions.size(); ++i)
        c.append({QString::number(i + 1), captions.at(i)});
    return c;
}

// Fields of the top group, the status part and sheets 1 to 4. All of them are in
// regist_project_new except sheet 2's master-plan field.
QList<HistoryField> classificationAndSheets1To4()
{
    const QString s1 = QStringLiteral("ส่วนที่ 1");
    const QString s3 = QStringLiteral("ส่วนที่ 3");
    const QString s4 = QStringLiteral("ส่วนที่ 4");
    const QString group = QStringLiteral("รายละเอียด");
    // m23_id is recorded in m23_list rather than the register table, so its catalogue key is
    // "m23_list.m23_id".
    return {
        lookupField(group, QStringLiteral("main_year_id"), QStringLiteral("แผนพัฒนา"), QStringLiteral("main_year")),
        lookupField(group, QStringLiteral("numb"), QStringLiteral("ประเด็น"), QStringLiteral("proj_numb")),
        lookupField(group, QStringLiteral("numb_sub"), QStringLiteral("โครงการ"), QStringLiteral("proj_numb_sub")),
        lookupField(group, QStringLiteral("money_id"), QStringLiteral("งบประมาณ"), QStringLiteral("proj_money")),
        lookupField(QStringLiteral("สถานะ"), QStringLiteral("proj_admin_chk_id"), QStringLiteral("สถานะ"),
                    QStringLiteral("proj_admin_chk")),
        field(s1, QStringLiteral("proj_name_full"), QStringLiteral("กิจกรรมหลัก/โครงการ (แบบเต็ม)")),
        field(s1, QStringLiteral("proj_name"), QStringLiteral("ชื่อโครงการ")),
        lookupField(s1, QStringLiteral("plan_work_id"), QStringLiteral("แผนงาน"), QStringLiteral("plan_work")),
        lookupField(s1, QStringLiteral("org_id"), QStringLiteral("หน่วยงานหลัก  (อัตโนมัติ)"),
                    QStringLiteral("organize_list")),
        lookupField(s1, QStringLiteral("c_org_id"), QStringLiteral("หน่วยงานที่ลงทะเบียน"),
                    QStringLiteral("organize_list")),
        lookupField(s1, QStringLiteral("c_org_sub_id"), QStringLiteral("หน่วยงานที่รับผิดชอบ (อัตโนมัติ)"),
                    QStringLiteral("organize_sub_list")),
        lookupField(s1, QStringLiteral("c_cid"), QStringLiteral("ผู้ลงทะเบียน"), QStringLiteral("member")),
        lookupField(s1, QStringLiteral("cid"), QStringLiteral("ผู้บันทึกส่วนที่ 1"), QStringLiteral("member")),
        field(s1, QStringLiteral("proj_mn_fullname"), QStringLiteral("ผู้รับผิดชอบ")),
        field(s1, QStringLiteral("proj_mn_position"), QStringLiteral("ตำแหน่ง")),
        field(s1, QStringLiteral("proj_mn_tel"), QStringLiteral("โทร.")),
        field(s1, QStringLiteral("proj_mn_memo"), QStringLiteral("สถานที่ติดต่อ")),
        field(s1, QStringLiteral("house_name"), QStringLiteral("ชื่อหมู่บ้าน")),
        field(s1, QStringLiteral("moo"), QStringLiteral("หมู่ที่")),
        lookupField(s1, QStringLiteral("chw"), QStringLiteral("จังหวัด"), QStringLiteral("province")),
        field(s1, QStringLiteral("amp"), QStringLiteral("อำเภอ")),
        field(s1, QStringLiteral("tmb"), QStringLiteral("ตำบล")),
        field(s1, QStringLiteral("vstdate"), QStringLiteral("วันที่ลงทะเบียน"), Kind::Date),
        lookupField(QStringLiteral("ส่วนที่ 2"), QStringLiteral("dot_id"), QStringLiteral("ยุทธศาสาตร์ชาติ"),
                    QStringLiteral("proj_dot")),
        lookupField(QStringLiteral("ส่วนที่ 2"), QStringLiteral("m23_id"),
                    QStringLiteral("แผนแม่บท (สามารถเลือกได้มากกว่า 1 แผน)"), QStringLiteral("proj_m23"),
                    QStringLiteral("m23_list")),
        field(s3, QStringLiteral("a1"), QStringLiteral("1.1 ที่มา")),
        field(s3, QStringLiteral("a2"), QStringLiteral("1.2.1 สภาพปัญหา / ความต้องการ")),
        field(s3, QStringLiteral("a3"), QStringLiteral("1.2.2 ความเร่งด่วน")),
        lookupField(s3, QStringLiteral("a4"), QStringLiteral("ความจำเป็น/เร่งด่วน"), QStringLiteral("proj_level")),
        field(s4, QStringLiteral("b1"), QStringLiteral("2.1 วัตถุประสงค์")),
        choiceField(s4, QStringLiteral("b2"), QStringLiteral("2.2 สถานภาพของโครงการ"),
                    numbered({QStringLiteral("โครงการเดิม"), QStringLiteral("โครงการใหม่")})),
        choiceField(s4, QStringLiteral("b3"), QStringLiteral("2.3 ประเภทของโครงการ"),
                    numbered({QStringLiteral("พัฒนา"), QStringLiteral("ดำเนินการปกติ")})),
        field(s4, QStringLiteral("b4"), QStringLiteral("2.4 ระยะเวลาดำเนินโครงการ"), Kind::Number),
        field(s4, QStringLiteral("b5"), QStringLiteral("เริ่มต้นปี"), Kind::Number),
        field(s4, QStringLiteral("b6"), QStringLiteral("สิ้นสุดปี"), Kind::Number),
        field(s4, QStringLiteral("b7"), QStringLiteral("2.5 สถานที่ดำเนินโครงการ")),
    };
}

// Sheets 5 to 7. Sheet 6's quarterly plan is recorded in proj_plan_3m, sheet 7's success entries
// in proj_success, and the rest in the register table.
QList<HistoryField> sheets5To7()
{
    const QString s5 = QStringLiteral("ส่วนที่ 5");
    const QString s6 = QStringLiteral("ส่วนที่ 6");
    const QString s7 = QStringLiteral("ส่วนที่ 7");
    const QString plan = QStringLiteral("proj_plan_3m");
    QList<HistoryField> list = {
        field(s5, QStringLiteral("c1"), QStringLiteral("3.1 กลุ่มเป้าหมาย")),
        field(s5, QStringLiteral("c2"), QStringLiteral("3.2 ผู้มีส่วนได้เสีย")),
        field(s5, QStringLiteral("c3"), QStringLiteral("4.1 เป้าหมายโครงการ ตัวชี้วัด")),
        field(s5, QStringLiteral("c4"), QStringLiteral("4.2 ผลผลิต")),
        field(s5, QStringLiteral("c5"), QStringLiteral("4.3 ผลกระทบเชิงบวก")),
        field(s5, QStringLiteral("c6"), QStringLiteral("4.4 ผลกระทบเชิงลบ")),
        field(s6, QStringLiteral("project_sub_plan"), QStringLiteral("กิจกรรมย่อย (ระบุ)"), Kind::Text, plan),
        field(s6, QStringLiteral("proj_plan_3m_1"), QStringLiteral("ต.ค. - ธ.ค."), Kind::Flag, plan),
        field(s6, QStringLiteral("proj_plan_3m_2"), QStringLiteral("ม.ค. - มี.ค."), Kind::Flag, plan),
        field(s6, QStringLiteral("proj_plan_3m_3"), QStringLiteral("เม.ย. - มิ.ย."), Kind::Flag, plan),
        field(s6, QStringLiteral("proj_plan_3m_4"), QStringLiteral("ก.ค. - ก.ย."), Kind::Flag, plan),
        choiceField(s7, QStringLiteral("d1"), QStringLiteral("6. วิธีการดำเนินงาน"),
                    numbered({QStringLiteral("ดำเนินการเอง"), QStringLiteral("จ้างเหมา")})),
        field(s7, QStringLiteral("money_proj"), QStringLiteral("งบประมาณทั้งสิ้น"), Kind::Amount),
        field(s7, QStringLiteral("proj_success_date"), QStringLiteral("ปีงบประมาณ"), Kind::Date,
              QStringLiteral("proj_success")),
        field(s7, QStringLiteral("proj_success_list"), QStringLiteral("รายละเอียด"), Kind::Text,
              QStringLiteral("proj_success")),
    };
    // Adds ten fields in pairs: year_1 with year_1_status up to year_5 with year_5_status. Setting
    // year makes caption() append that year's label of the project's plan period, so year_3 reads
    // "งบ/ปี" followed by the period's third label.
    for (int y = 1; y <= 5; ++y) {
        HistoryField amount = field(s7, QStringLiteral("year_%1").arg(y), QStringLiteral("งบ/ปี"), Kind::Amount);
        amount.year = y;
        HistoryField status = lookupField(s7, QStringLiteral("year_%1_status").arg(y), QStringLiteral("สถานะ"),
                                          QStringLiteral("proj_money_status"));
        status.year = y;
        // The pairs go after the fixed entries; this order affects only the returned list, not
        // lookups in the catalogue.
        list << amount << status;
    }
    return list;
}

// Sheets 8 and 9 and the review comments. The cost-estimate form fields are in pr4_5_list and the
// comments in proj_comment. The pdf column is shown as a byte count, not as its content.
QList<HistoryField> sheets8To9AndComments()
{
    const QString s8 = QStringLiteral("ส่วนที่ 8");
    const QString s9 = QStringLiteral("ส่วนที่ 9");
    const QString notes = QStringLiteral("ข้อแก้ไข");
    const QString comment = QStringLiteral("proj_comment");
    // The comments' vstdate does not collide with the register's vstdate, because keys carry the
    // table: "proj_comment.vstdate" and "regist_project_new.vstdate".
    return {
        choiceField(s8, QStringLiteral("e1"), QStringLiteral("9. ภารกิจขององค์กรปกครองส่วนท้องถิ่น"),
                    numbered({QStringLiteral("โครงการที่ไม่ใช่ภารกิจขององค์กรปกครองส่วนท้องถิ่น"),
                              QStringLiteral("โครงการเป็นภารกิจขององค์กรปกครองส่วนท้องถิ่น")})),
        choiceField(s8, QStringLiteral("f1"), QStringLiteral("10.1 พื้นที่ดำเนินโครงการ"),
                    numbered({QStringLiteral("ดำเนินการได้ทันที หมายถึง ได้ศึกษาความเหมาะสมและกำหนดพื้นที่ดำเนินการ"
                                             "หรือได้รับอนุญาตตามกฎหมาย และสามารถดำเนินการได้ทันที"),
                              QStringLiteral("อยู่ในระหว่างเตรียมการ หมายถึงได้ศึกษาความเหมาะสมและกำหนดพื้นที่ดำเนินการแล้ว "
                                             "แต่อยู่ระหว่างจัดเตรียมพื้นที่หรือกำลังแก้ไขปัญหา/อุปสรรคต่าง ๆ "
                                             "หรือเตรียมการขออนุญาต"),
                              QStringLiteral("อยู่ระหว่างศึกษาความเหมาะสม และคัดเลือกพื้นที่ดำเนินการ")})),
        choiceField(s8, QStringLiteral("f2"), QStringLiteral("10.2 แบบรูปรายการ / แผนการปฏิบัติงาน"),
                    numbered({QStringLiteral("มี และสมบูรณ์ (ระบุหน่วยงานเจ้าของรูปแบบรายการที่ใช้)"),
                              QStringLiteral("มี แต่ไม่สมบูรณ์ (ระบุหน่วยงานเจ้าของรูปแบบรายการที่ใช้)"),
                              QStringLiteral("ไม่มี")})),
        field(s8, QStringLiteral("f2_list"), QStringLiteral("* หน่วยงานเจ้าของรูปแบบรายการที่ใช้")),
        choiceField(s9, QStringLiteral("f3"), QStringLiteral("10.3.1 บุคลากรมีประสบการณ์"),
                    numbered({QStringLiteral("ทั้งหมด"), QStringLiteral("บางส่วน"), QStringLiteral("ไม่มีประสบการณ์")})),
        choiceField(s9, QStringLiteral("f4"), QStringLiteral("10.3.2 เครื่องมือดำเนินการ"),
                    numbered({QStringLiteral("มี พร้อมดำเนินการทันที"), QStringLiteral("มีบางส่วน แต่ต้องจัดหาเพิ่มเติม"),
                              QStringLiteral("ไม่มี ต้องจัดหาเพิ่มเติม")})),
        choiceField(s9, QStringLiteral("f5"), QStringLiteral("10.3.3 เทคนิคการบริหารจัดการ"),
                    numbered({QStringLiteral("มี ประสบการณ์สูง"), QStringLiteral("มีประสบการณ์ปานกลาง"),
                              QStringLiteral("ไม่มีประสบการณ์")})),
        choiceField(s9, QStringLiteral("f6"), QStringLiteral("10.4 ผลกระทบสิ่งแวดล้อม"),
                    numbered({QStringLiteral("ผ่านคณะกรรมการสิ่งแวดล้อมแห่งชาติแล้ว"),
                              QStringLiteral("อยู่ระหว่างการพิจารณาของคณะกรรมการสิ่งแวดล้อมแห่งชาติ"),
                              QStringLiteral("อยู่ระหว่างเสนอคณะกรรมการสิ่งแวดล้อมแห่งชาติพิจารณา"),
                              QStringLiteral("ไม่มีผลกระทบต่อสิ่งแวดล้อม")})),
        choiceField(s9, QStringLiteral("f7"), QStringLiteral("10.5 รายงานศึกษาความเหมาะสม"),
                    numbered({QStringLiteral("ไม่ต้องทำรายงานการศึกษา"), QStringLiteral("ต้องทำรายงานการศึกษา")})),
        field(s9, QStringLiteral("g1"),
              QStringLiteral("11. วิธีการบริหารจัดการหรือการดูแลบำรุงรักษา เมื่อโครงการแล้วเสร็จ "
                             "เพื่อให้เกิดความยั่งยืนของโครงการ")),
        field(s9, QStringLiteral("h1"), QStringLiteral("12. ปัญหา อุปสรรคและข้อจำกัด")),
        lookupField(s9, QStringLiteral("proj_status_id"), QStringLiteral("* สถานะการโครงการ"),
                    QStringLiteral("proj_status")),
        lookupField(s9, QStringLiteral("pr_list_id"), QStringLiteral("แบบ ปร.4-ปร.5: แบบเอกสาร"),
                    QStringLiteral("pr_list"), QStringLiteral("pr4_5_list")),
        field(s9, QStringLiteral("pdf"), QStringLiteral("แบบ ปร.4-ปร.5: เอกสารแนบ"), Kind::PdfSize,
              QStringLiteral("pr4_5_list")),
        field(notes, QStringLiteral("vstdate"), QStringLiteral("วันที่"), Kind::Date, comment),
        lookupField(notes, QStringLiteral("admin"), QStringLiteral("เจ้าหน้าที่"), QStringLiteral("member"), comment),
        field(notes, QStringLiteral("comment_list"), QStringLiteral("รายการที่ต้องแก้ไข"), Kind::Text, comment),
        field(notes, QStringLiteral("commant_status"), QStringLiteral("สถานะ"), Kind::Text, comment),
    };
}

// The lambda runs once, on the first call; the language guarantees a single initialisation of the
// static even when first calls are concurrent.
const QHash<QString, HistoryField>& catalogue()
{
    static const QHash<QString, HistoryField> byKey = [] {
        QHash<QString, HistoryField> h;
        const QList<QList<HistoryField>> groups = {classificationAndSheets1To4(), sheets5To7(),
                                                   sheets8To9AndComments()};
        // The groups are merged in order, and QHash::insert replaces an existing key. If two
        // entries shared table and column, the later one would be the entry found.
        for (const QList<HistoryField>& group : groups) {
            for (const HistoryField& f : group)
                h.insert(f.table + u'.' + f.column, f);
        }
        return h;
    }();
    return byKey;
}

} // namespace

// Builds the same "table.column" key as catalogue(). It returns the address of the stored entry,
// which lives as long as the static hash, or nullptr for a pair not in the catalogue.
const HistoryField* historyField(const QString& table, const QString& column)
{
    const auto& c = catalogue();
    const auto it = c.constFind(table + u'.' + column);
    return it == c.constEnd() ? nullptr : &it.value();
}

QStringList historySheets()
{
    // Returns a copy of the static list.
    return sheets();
}

// Scans every entry, because the hash is keyed by table and column rather than by sheet. An
// unknown sheet yields an empty string.
QString historySheetColumns(const QString& sheet)
{
    QStringList keys;
    const auto& c = catalogue();
    for (auto it = c.constBegin(); it != c.constEnd(); ++it) {
        if (it.value().sheet == sheet)
            keys.append(it.key());
    }
    // QHash iteration order is unspecified, so sorting keeps the result stable. For "ข้อแก้ไข" it
    // gives
    // "proj_comment.admin,proj_comment.commant_status,proj_comment.comment_list,proj_comment.vstdate".
    keys.sort();
    return keys.join(u',');
}
