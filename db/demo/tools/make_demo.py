#!/usr/bin/env python3
"""Writes db/demo/20_demo.sql: a provincial office's demo data.

Three plan periods (two open, one closed) with issues and sub-plans,
agencies and work groups of Chiang Mai province, members of each role (two with
a portrait; argon2id
password hashes made once with hash_password.c; the passwords are in
db/demo/LOGINS.txt), web-system accounts, and projects in every review state
with master plans, sub-activities, past results, comments, PDF attachments and
the budget-year data set (filled with the same statements the import runs).
Also the earlier-year register and its five-year project list.

Usage: make_demo.py [output.sql]   (default: ../20_demo.sql beside this folder)
"""
import os
import struct
import sys
import zlib

OPEN, CLOSED, OPEN_NEXT = 2, 1, 3

# ---------------------------------------------------------------- accounts
# (id, username, hash, cid, full name, role, status, org, work group, m_id,
#  position title, position type, e-mail, telephone)
MEMBERS = [
    (1, "admin1", "$argon2id$v=19$m=65536,t=2,p=1$4DSDpum/dTF/uVCSFSSeZA$/laZvdCOw8BO0fdPZifYAaEmV5fyhwSvOLWx0oZl2/w",
     "3509900123450", "นายวีระพงษ์ สุวรรณคำ", "admin", "Y", 1, 1, 1,
     "นักวิเคราะห์นโยบายและแผนชำนาญการพิเศษ", 3, "weeraphong.s@chiangmai.go.th", "053-112233"),
    (2, "admin2", "$argon2id$v=19$m=65536,t=2,p=1$EDK2/+97v+9N9z5gw4zQzQ$ptvzxGQicE6sX8nTmJynNWmW5gRzz/1qM9wlnp2A48Y",
     "3500700234560", "นางสาวอรุณี ปัญญาดี", "admin", "Y", 1, 1, 2,
     "นักวิเคราะห์นโยบายและแผนชำนาญการ", 3, "arunee.p@chiangmai.go.th", "053-112234"),
    (3, "staff1", "$argon2id$v=19$m=65536,t=2,p=1$PCNaOJJzBImdsPlUAt1xmw$Z2F4SyLIrO2JrDPNRbpFMsBI2Kz3SWDu0tFbvX5QSk0",
     "3501200345673", "นายประเสริฐ ทองคำ", "staff", "Y", 2, 3, 1,
     "นักวิชาการเกษตรชำนาญการ", 3, "prasert.t@doae.go.th", "053-223344"),
    (4, "staff2", "$argon2id$v=19$m=65536,t=2,p=1$tQx5aEXfi1oU6f5yA4mizA$63lJ7mpQoyKfTHsq34zZusgvXnGrRpkNvMqvi/ZdV5s",
     "3501300456787", "นางจิราพร แก้วมณี", "staff", "Y", 3, 5, 2,
     "นักวิชาการการท่องเที่ยวชำนาญการ", 3, "jiraporn.k@mots.go.th", "053-334455"),
    (5, "user1", "$argon2id$v=19$m=65536,t=2,p=1$zxF12vv7B0hgfkH/U1EBwg$/OsUar1lDLPIrLb1eTnYf0gG6xiWQ42R2qzxfOSvK18",
     "1509900567891", "นายณัฐวุฒิ บุญเรือง", "user", "Y", 2, 4, 1,
     "เจ้าพนักงานการเกษตรปฏิบัติงาน", 4, "nattawut.b@doae.go.th", "081-5551234"),
    (6, "user2", "$argon2id$v=19$m=65536,t=2,p=1$VIIwjQCpBqc22S3vw5SXwA$co4dDavGE6CRgZXilJJtcjzLpkEDaGSL8HUQQ2uTTFY",
     "1509900678901", "นางสาวสุภาวดี จันทร์แก้ว", "user", "Y", 4, 7, 2,
     "นักวิชาการสิ่งแวดล้อมปฏิบัติการ", 3, "supawadee.c@mnre.go.th", "089-6667788"),
    # refused at login: status N, and no role
    (7, "retired1", "$argon2id$v=19$m=65536,t=2,p=1$q0jzJBqSI7bfgRLyM76mdQ$KmTvNhdtW3OO3dkNucYO3aFP2ObBuPL4aMnqfrBB8aU",
     "3509900789016", "นายสมบัติ ศรีสุข", "user", "N", 3, 6, None,
     "เจ้าพนักงานธุรการชำนาญงาน", 4, None, None),
    (8, "pending1", "$argon2id$v=19$m=65536,t=2,p=1$+PyAHvmKJVgTD3DO4ztviw$UMJseKevinvG666WqRicCobI0BbTKAJAuJRfVgruCs4",
     "1509900890128", "นางสาวปิยะนุช ใจมั่น", None, "Y", 4, 8, None,
     "พนักงานราชการ", 5, "piyanuch.j@mnre.go.th", None),
]

ORGS = [
    (1, "สำนักงานจังหวัดเชียงใหม่", "สนจ.ชม.", "Y"),
    (2, "สำนักงานเกษตรจังหวัดเชียงใหม่", "กษจ.ชม.", "Y"),
    (3, "สำนักงานการท่องเที่ยวและกีฬาจังหวัดเชียงใหม่", "ทกจ.ชม.", "Y"),
    (4, "สำนักงานทรัพยากรธรรมชาติและสิ่งแวดล้อมจังหวัดเชียงใหม่", "ทสจ.ชม.", "Y"),
    (5, "องค์การบริหารส่วนจังหวัดเชียงใหม่", "อบจ.ชม.", "N"),
]

WORK_GROUPS = [
    (1, 1, "กลุ่มงานยุทธศาสตร์และข้อมูลเพื่อการพัฒนาจังหวัด", "ยศ."),
    (2, 1, "กลุ่มงานบริหารทั่วไป", "บท."),
    (3, 2, "กลุ่มยุทธศาสตร์และสารสนเทศ", "ยส."),
    (4, 2, "กลุ่มส่งเสริมและพัฒนาการผลิต", "สพ."),
    (5, 3, "กลุ่มงานการท่องเที่ยว", "ทท."),
    (6, 3, "กลุ่มงานกีฬาและนันทนาการ", "กน."),
    (7, 4, "กลุ่มงานทรัพยากรธรรมชาติ", "ทธ."),
    (8, 4, "กลุ่มงานสิ่งแวดล้อมและควบคุมมลพิษ", "สล."),
    (9, 5, "กองยุทธศาสตร์และงบประมาณ", "กยผ."),
]

# Web-system accounts; 1 and 3 are still on the default password.
DEFAULT_HASH = "$2y$10$WdXD2KNzSWdPc45cWsDmdes9xznzv4EbAf7/vg7.T8AD84QTYxePG"
OWN_HASH = "$2y$10$9fb3t0.i5iz2Pe.m4ki9duQTyjRJyEgSb6irKFP1wjzsOgWHZdDpG"
WEB_USERS = [
    (1, "นายวีระพงษ์ สุวรรณคำ", "3509900123450", "weeraphong.s@chiangmai.go.th", DEFAULT_HASH,
     "2024-10-01 09:15:00", "1", "admin"),
    (2, "นางสาวอรุณี ปัญญาดี", "3500700234560", "arunee.p@chiangmai.go.th", OWN_HASH,
     "2024-10-01 09:20:00", "1", "user"),
    (3, "นายประเสริฐ ทองคำ", "3501200345673", "prasert.t@doae.go.th", DEFAULT_HASH,
     "2025-01-12 13:40:00", "1", "user"),
    (4, "นายสมบัติ ศรีสุข", "3509900789016", "sombat.s@chiangmai.go.th", OWN_HASH,
     "2023-05-02 10:05:00", "98", "user"),
    (5, "นางจิราพร แก้วมณี", "3501300456787", "jiraporn.k@mots.go.th", OWN_HASH,
     "2023-06-20 08:30:00", "99", "user"),
]
CHANGE_LOG = [
    ("3509900123450", "3509900789016", "ระงับการใช้งานชั่วคราว", "2026-03-04 10:12:00"),
    ("3509900123450", "3501300456787", "ยกเลิกการใช้งาน", "2026-05-18 14:02:00"),
    ("3509900123450", "3501200345673", "reset password", "2026-06-01 09:45:00"),
]

# ---------------------------------------------------------------- plan frame
PERIODS = [
    (CLOSED, "แผนพัฒนาจังหวัดเชียงใหม่ พ.ศ. 2561-2565", "NO", ("2561", "2562", "2563", "2564", "2565")),
    (OPEN, "แผนพัฒนาจังหวัดเชียงใหม่ พ.ศ. 2566-2570", "YES", ("2566", "2567", "2568", "2569", "2570")),
    # a second open period (the next plan, being drawn up): registration offers both
    (OPEN_NEXT, "แผนพัฒนาจังหวัดเชียงใหม่ พ.ศ. 2571-2575", "YES", ("2571", "2572", "2573", "2574", "2575")),
]
ISSUES = [
    (1, CLOSED, "ประเด็นการพัฒนาที่ 1 ส่งเสริมเศรษฐกิจสร้างสรรค์และการท่องเที่ยวเชิงวัฒนธรรม"),
    (2, CLOSED, "ประเด็นการพัฒนาที่ 2 พัฒนาการเกษตรและความมั่นคงทางอาหาร"),
    (3, OPEN, "ประเด็นการพัฒนาที่ 1 ส่งเสริมการท่องเที่ยวเชิงสร้างสรรค์และวัฒนธรรม เพื่อสร้างมูลค่าเพิ่มทางเศรษฐกิจ"),
    (4, OPEN, "ประเด็นการพัฒนาที่ 2 พัฒนาการเกษตรปลอดภัยและเกษตรมูลค่าสูงตลอดห่วงโซ่อุปทาน"),
    (5, OPEN, "ประเด็นการพัฒนาที่ 3 ยกระดับคุณภาพชีวิตและสร้างสังคมคุณภาพ"),
    (6, OPEN, "ประเด็นการพัฒนาที่ 4 บริหารจัดการทรัพยากรธรรมชาติและสิ่งแวดล้อมอย่างยั่งยืน"),
    (7, OPEN_NEXT, "ประเด็นการพัฒนาที่ 1 เศรษฐกิจสร้างสรรค์และการท่องเที่ยวคุณภาพสูง"),
    (8, OPEN_NEXT, "ประเด็นการพัฒนาที่ 2 เกษตรมูลค่าสูงและความมั่นคงด้านน้ำ"),
]
SUB_PLANS = [
    (1, 1, CLOSED, "โครงการพัฒนาแหล่งท่องเที่ยวเชิงวัฒนธรรมล้านนา"),
    (2, 2, CLOSED, "โครงการส่งเสริมเกษตรอินทรีย์ครบวงจร"),
    (3, 3, OPEN, "โครงการพัฒนาศักยภาพแหล่งท่องเที่ยวและสินค้าทางวัฒนธรรม"),
    (4, 3, OPEN, "โครงการส่งเสริมการตลาดการท่องเที่ยวเชิงสร้างสรรค์"),
    (5, 4, OPEN, "โครงการพัฒนาการผลิตสินค้าเกษตรปลอดภัยและเกษตรอินทรีย์"),
    (6, 4, OPEN, "โครงการพัฒนาโครงสร้างพื้นฐานด้านแหล่งน้ำเพื่อการเกษตร"),
    (7, 5, OPEN, "โครงการเสริมสร้างความเข้มแข็งของชุมชนและเศรษฐกิจฐานราก"),
    (8, 5, OPEN, "โครงการพัฒนาคุณภาพชีวิตผู้สูงอายุและกลุ่มเปราะบาง"),
    (9, 6, OPEN, "โครงการป้องกันและแก้ไขปัญหาหมอกควันและไฟป่า"),
    (10, 6, OPEN, "โครงการฟื้นฟูป่าต้นน้ำและระบบนิเวศ"),
    (11, 7, OPEN_NEXT, "โครงการพัฒนาเมืองสร้างสรรค์ด้านหัตถกรรมและศิลปะพื้นบ้าน"),
    (12, 8, OPEN_NEXT, "โครงการพัฒนาแหล่งน้ำและระบบกระจายน้ำชุมชน"),
]

# ---------------------------------------------------------------- projects
# Each project: its register columns (review state given by "chk"), and its
# detail rows. Review code -> status: 1, 2, 4 -> 3; 3 and 5 -> 2.
STATUS_FOR = {1: 3, 2: 3, 3: 2, 4: 3, 5: 2, None: None}

COMMON = {
    "a4": 2, "b2": 2, "b3": 1, "b4": 1, "d1": "2", "e1": "1", "f1": "1", "f2": "1",
    "f3": "1", "f4": "1", "f5": "1", "f6": "4", "f7": "1", "chw": "50",
    "f2_list": "กรมโยธาธิการและผังเมือง",
}

PROJECTS = [
    dict(proj_id=1, chk=1, main_year_id=OPEN, numb=3, numb_sub=3, money_id=1, plan_work_id=2, dot_id=2,
         org=3, sub=5, cid="3501300456787", vstdate="2026-10-20",
         proj_name="ปรับปรุงภูมิทัศน์ถนนคนเดินวัวลาย",
         proj_name_full="กิจกรรมหลัก ปรับปรุงภูมิทัศน์และสิ่งอำนวยความสะดวกถนนคนเดินวัวลาย "
                        "เพื่อส่งเสริมการท่องเที่ยวเชิงวัฒนธรรมเครื่องเงินล้านนา",
         amp="01", tmb="03", house_name="วัวลาย", moo="-", b5=2568, b6=2568,
         b7="ถนนวัวลาย ตำบลหายยา อำเภอเมืองเชียงใหม่ จังหวัดเชียงใหม่",
         a1="ถนนวัวลายเป็นแหล่งหัตถกรรมเครื่องเงินที่มีชื่อเสียงของจังหวัดเชียงใหม่ "
            "มีนักท่องเที่ยวเดินทางมาเยือนทุกวันเสาร์ไม่น้อยกว่า 5,000 คน",
         a2="ทางเท้าชำรุด ไฟส่องสว่างไม่เพียงพอ และไม่มีป้ายสื่อความหมายทางวัฒนธรรม",
         a3="ต้องดำเนินการก่อนฤดูท่องเที่ยวปี 2568 เพื่อรองรับนักท่องเที่ยวที่เพิ่มขึ้น",
         b1="เพื่อปรับปรุงภูมิทัศน์และความปลอดภัยของแหล่งท่องเที่ยว และเพิ่มรายได้ให้ชุมชนช่างเงิน",
         c1="นักท่องเที่ยวและผู้ประกอบการในชุมชนวัวลาย 320 ราย",
         c2="ชุมชนวัวลาย เทศบาลนครเชียงใหม่ ผู้ประกอบการร้านค้า",
         c3="ทางเท้าปรับปรุงแล้ว 1.2 กิโลเมตร ผู้ประกอบการมีรายได้เพิ่มขึ้นร้อยละ 10",
         c4="ทางเท้า ไฟส่องสว่าง และป้ายสื่อความหมาย", c5="นักท่องเที่ยวใช้เวลาในพื้นที่นานขึ้น",
         c6="การจราจรติดขัดระหว่างก่อสร้าง", g1="เทศบาลนครเชียงใหม่รับผิดชอบดูแลบำรุงรักษา",
         h1="การก่อสร้างต้องหลีกเลี่ยงวันเสาร์ที่เปิดถนนคนเดิน",
         proj_mn_fullname="นางจิราพร แก้วมณี", proj_mn_position="นักวิชาการการท่องเที่ยวชำนาญการ",
         proj_mn_tel="053-334455", proj_mn_memo="ศาลากลางจังหวัดเชียงใหม่ ชั้น 2",
         f2_list="เทศบาลนครเชียงใหม่",
         years=(0, 0, 4500000, 0, 0), statuses=(None, None, 1, None, None),
         m23=[5, 6], plan3m=[("สำรวจออกแบบและจัดทำราคากลาง", "1", "1", "0", "0"),
                            ("ก่อสร้างทางเท้าและติดตั้งไฟส่องสว่าง", "0", "1", "1", "1")],
         pdf=[1, 2]),
    dict(proj_id=2, chk=1, main_year_id=OPEN, numb=4, numb_sub=5, money_id=2, plan_work_id=1, dot_id=2,
         org=2, sub=4, cid="1509900567891", vstdate="2026-10-22",
         proj_name="ส่งเสริมการผลิตกาแฟอะราบิกาคุณภาพ",
         proj_name_full="กิจกรรมหลัก ส่งเสริมการผลิตและแปรรูปกาแฟอะราบิกาคุณภาพสูงบนพื้นที่สูง",
         amp="03", tmb="01", house_name="แม่แจ่มหลวง", moo="5", b5=2568, b6=2569, b4=2,
         b7="พื้นที่ปลูกกาแฟ ตำบลช่างเคิ่ง อำเภอแม่แจ่ม",
         a1="เกษตรกรบนพื้นที่สูงปลูกกาแฟเป็นรายได้หลัก แต่คุณภาพผลผลิตยังไม่สม่ำเสมอ",
         a2="ขาดความรู้การแปรรูปแบบเปียกและลานตากที่ได้มาตรฐาน",
         b1="เพื่อยกระดับคุณภาพกาแฟให้ได้มาตรฐาน GAP และเพิ่มมูลค่าผลผลิต",
         c1="เกษตรกรผู้ปลูกกาแฟ 150 ราย", c3="ผลผลิตผ่านมาตรฐาน GAP ร้อยละ 80",
         proj_mn_fullname="นายณัฐวุฒิ บุญเรือง", proj_mn_tel="081-5551234",
         years=(0, 0, 1200000, 800000, 0), statuses=(None, None, 1, 1, None),
         m23=[3], plan3m=[("อบรมการแปรรูปกาแฟแบบเปียก", "1", "0", "0", "0"),
                          ("สร้างลานตากกาแฟชุมชน", "0", "1", "1", None)]),
    # budget from another source (key 4): its list letter is "M-Null"
    dict(proj_id=3, chk=1, main_year_id=OPEN, numb=6, numb_sub=9, money_id=4, plan_work_id=3, dot_id=5,
         org=4, sub=7, cid="1509900678901", vstdate="2026-11-02",
         proj_name="จัดตั้งเครือข่ายเฝ้าระวังไฟป่าชุมชน",
         proj_name_full="กิจกรรมหลัก จัดตั้งและพัฒนาเครือข่ายอาสาสมัครเฝ้าระวังไฟป่าระดับหมู่บ้าน",
         amp="08", tmb="03", house_name="แม่สาบ", moo="2", b5=2568, b6=2568,
         b7="หมู่บ้านรอบเขตป่าสงวนแห่งชาติ อำเภอสะเมิง",
         a1="พื้นที่อำเภอสะเมิงเกิดไฟป่าซ้ำซากทุกปี ส่งผลต่อค่าฝุ่นละออง PM2.5",
         b1="เพื่อลดจำนวนจุดความร้อนในพื้นที่ป่าลงร้อยละ 30",
         c1="อาสาสมัครเฝ้าระวังไฟป่า 12 หมู่บ้าน", d1="1",
         proj_mn_fullname="นางสาวสุภาวดี จันทร์แก้ว",
         years=(0, 0, 650000, 0, 0), statuses=(None, None, 1, None, None), m23=[18, 19]),
    # sent back with comments to user1, who can try the correction loop
    dict(proj_id=4, chk=2, main_year_id=OPEN, numb=5, numb_sub=7, money_id=1, plan_work_id=2, dot_id=4,
         org=2, sub=4, cid="1509900567891", vstdate="2026-09-15",
         proj_name="พัฒนาตลาดชุมชนสินค้าเกษตรปลอดภัย",
         proj_name_full="กิจกรรมหลัก พัฒนาตลาดชุมชนจำหน่ายสินค้าเกษตรปลอดภัยระดับอำเภอ",
         amp="13", tmb="01", house_name="สันกำแพง", moo="3", b5=2568, b6=2568,
         b7="ลานค้าชุมชน ตำบลสันกำแพง",
         a1="เกษตรกรขาดช่องทางจำหน่ายผลผลิตปลอดภัยโดยตรงแก่ผู้บริโภค",
         b1="เพื่อสร้างตลาดที่เกษตรกรจำหน่ายผลผลิตได้โดยตรง",
         proj_mn_fullname="นายณัฐวุฒิ บุญเรือง",
         years=(0, 0, 2300000, 0, 0), statuses=(None, None, 1, None, None), m23=[16],
         comments=[("2026-10-05", "3509900123450", "กรุณาระบุจำนวนเกษตรกรกลุ่มเป้าหมายและตัวชี้วัดให้ชัดเจน", "N"),
                   ("2026-10-05", "3509900123450", "แนบแบบ ปร.4 และ ปร.5 ให้ครบถ้วน", "N")],
         log=[("3509900123450", "2026-10-05")], pdf=[1]),
    dict(proj_id=5, chk=2, main_year_id=OPEN, numb=3, numb_sub=4, money_id=2, plan_work_id=2, dot_id=2,
         org=3, sub=5, cid="3501300456787", vstdate="2026-09-18",
         proj_name="จัดการแข่งขันวิ่งเทรลดอยสุเทพ",
         proj_name_full="กิจกรรมหลัก จัดการแข่งขันวิ่งเทรลนานาชาติดอยสุเทพ-ปุย เพื่อส่งเสริมการท่องเที่ยวเชิงกีฬา",
         amp="01", tmb="08", house_name="ดอยปุย", moo="11", b5=2568, b6=2568,
         b7="อุทยานแห่งชาติดอยสุเทพ-ปุย", b2=1,
         a1="การท่องเที่ยวเชิงกีฬาเป็นกลุ่มที่เติบโตและใช้จ่ายสูง",
         proj_mn_fullname="นางจิราพร แก้วมณี",
         years=(0, 0, 1800000, 1800000, 1800000), statuses=(None, None, 1, 1, 1), m23=[5, 14],
         comments=[("2026-10-06", "3500700234560", "ตรวจสอบการขออนุญาตใช้พื้นที่อุทยานแห่งชาติ", "N"),
                   ("2026-09-25", "3500700234560", "ปรับชื่อโครงการให้ตรงกับแผนพัฒนาจังหวัด", "Y")],
         log=[("3500700234560", "2026-09-25"), ("3500700234560", "2026-10-06")],
         success=[("2025-02-16", "จัดการแข่งขันครั้งที่ 1 มีผู้เข้าร่วม 1,850 คน จาก 24 ประเทศ")]),
    dict(proj_id=6, chk=3, main_year_id=OPEN, numb=4, numb_sub=6, money_id=1, plan_work_id=3, dot_id=2,
         org=2, sub=4, cid="1509900567891", vstdate="2026-08-30",
         proj_name="ก่อสร้างฝายชะลอน้ำเพื่อการเกษตร",
         proj_name_full="กิจกรรมหลัก ก่อสร้างฝายชะลอน้ำคอนกรีตเสริมเหล็กลำน้ำแม่ออนพร้อมระบบส่งน้ำ",
         amp="23", tmb="02", house_name="ออนกลาง", moo="4", b5=2568, b6=2568,
         b7="ลำน้ำแม่ออน บ้านออนกลาง หมู่ที่ 4 ตำบลออนกลาง",
         a1="พื้นที่การเกษตร 1,200 ไร่ขาดแคลนน้ำในฤดูแล้ง", a4=1, f2_list="กรมชลประทาน",
         b1="เพื่อกักเก็บน้ำไว้ใช้ในการเกษตรช่วงฤดูแล้ง",
         c1="เกษตรกร 210 ครัวเรือน", c3="พื้นที่รับประโยชน์ 1,200 ไร่",
         proj_mn_fullname="นายณัฐวุฒิ บุญเรือง",
         years=(0, 0, 3900000, 0, 0), statuses=(None, None, 1, None, None), m23=[3, 19],
         plan3m=[("สำรวจและออกแบบฝาย", "1", "0", "0", "0"),
                 ("ก่อสร้างฝายและระบบส่งน้ำ", "0", "1", "1", "0")],
         log=[("3509900123450", "2026-10-10")], pdf=[1, 2, 4]),
    dict(proj_id=7, chk=3, main_year_id=OPEN, numb=5, numb_sub=8, money_id=2, plan_work_id=1, dot_id=4,
         org=1, sub=1, cid="3500700234560", vstdate="2026-09-02",
         proj_name="ศูนย์ดูแลผู้สูงอายุระยะยาวในชุมชน",
         proj_name_full="กิจกรรมหลัก พัฒนาศูนย์ดูแลผู้สูงอายุระยะยาวโดยชุมชนมีส่วนร่วม",
         amp="15", tmb="01", house_name="หางดง", moo="1", b5=2568, b6=2570, b4=3,
         b7="โรงพยาบาลส่งเสริมสุขภาพตำบลหางดง",
         a1="สัดส่วนผู้สูงอายุของอำเภอหางดงสูงกว่าร้อยละ 20",
         proj_mn_fullname="นางสาวอรุณี ปัญญาดี",
         years=(0, 0, 900000, 900000, 900000), statuses=(None, None, 1, 1, 1), m23=[13],
         log=[("3509900123450", "2026-10-11")]),
    dict(proj_id=8, chk=3, main_year_id=OPEN, numb=6, numb_sub=10, money_id=3, plan_work_id=2, dot_id=5,
         org=1, sub=1, cid="3509900123450", vstdate="2026-09-05",
         proj_name="ฟื้นฟูป่าต้นน้ำแม่ริม",
         proj_name_full="กิจกรรมหลัก ปลูกและฟื้นฟูป่าต้นน้ำลุ่มน้ำแม่ริมแบบมีส่วนร่วม",
         amp="07", tmb="02", house_name=None, moo=None, b5=2568, b6=2568, d1="1",
         b7="ป่าต้นน้ำลุ่มน้ำแม่ริม",
         proj_mn_fullname="นายวีระพงษ์ สุวรรณคำ",
         years=(0, 0, 750000, 0, 0), statuses=(None, None, 1, None, None), m23=[]),
    dict(proj_id=9, chk=4, main_year_id=OPEN, numb=3, numb_sub=3, money_id=1, plan_work_id=2, dot_id=2,
         org=3, sub=5, cid="3501300456787", vstdate="2026-07-20",
         proj_name="พัฒนาเส้นทางท่องเที่ยวชุมชนบ้านแม่กำปอง",
         proj_name_full="กิจกรรมหลัก พัฒนาเส้นทางเดินศึกษาธรรมชาติและจุดชมวิวชุมชนท่องเที่ยวบ้านแม่กำปอง",
         amp="23", tmb="04", house_name="แม่กำปอง", moo="3", b5=2568, b6=2568,
         b7="บ้านแม่กำปอง ตำบลห้วยแก้ว อำเภอแม่ออน",
         proj_mn_fullname="นางจิราพร แก้วมณี",
         years=(0, 0, 2800000, 0, 0), statuses=(None, None, 1, None, None), m23=[5],
         comments=[("2026-11-20", "3509900123450", "ราคากลางสูงกว่าเกณฑ์ กรุณาทบทวนแบบ ปร.5", "N")],
         log=[("3509900123450", "2026-10-12"), ("3509900123450", "2026-11-20")], pdf=[2]),
    dict(proj_id=10, chk=4, main_year_id=OPEN, numb=4, numb_sub=5, money_id=2, plan_work_id=1, dot_id=2,
         org=2, sub=3, cid="3501200345673", vstdate="2026-07-25",
         proj_name="ส่งเสริมเกษตรกรรุ่นใหม่ Young Smart Farmer",
         proj_name_full="กิจกรรมหลัก พัฒนาศักยภาพเกษตรกรรุ่นใหม่ด้วยเทคโนโลยีเกษตรอัจฉริยะ",
         amp="05", tmb="01", house_name="เชิงดอย", moo="7", b5=2568, b6=2569, b4=2,
         b7="ศูนย์เรียนรู้การเพิ่มประสิทธิภาพการผลิตสินค้าเกษตร อำเภอดอยสะเก็ด",
         proj_mn_fullname="นายประเสริฐ ทองคำ",
         years=(0, 0, 600000, 600000, 0), statuses=(None, None, 1, 1, None), m23=[3, 23],
         comments=[("2026-11-21", "3500700234560", "ระบุหลักสูตรการอบรมและจำนวนรุ่น", "N")],
         log=[("3500700234560", "2026-10-12"), ("3500700234560", "2026-11-21")]),
    dict(proj_id=11, chk=5, main_year_id=OPEN, numb=3, numb_sub=3, money_id=1, plan_work_id=2, dot_id=2,
         org=3, sub=5, cid="3501300456787", vstdate="2026-06-10",
         proj_name="ส่งเสริมเทศกาลยี่เป็งวิถีล้านนา",
         proj_name_full="กิจกรรมหลัก จัดงานประเพณียี่เป็งวิถีล้านนาเพื่อส่งเสริมการท่องเที่ยวเชิงวัฒนธรรม",
         amp="01", tmb="06", house_name="วัดเกต", moo="-", b5=2568, b6=2570, b4=3, b2=1,
         b7="ริมแม่น้ำปิง ตำบลวัดเกต อำเภอเมืองเชียงใหม่",
         a1="ประเพณียี่เป็งเป็นเทศกาลที่ดึงดูดนักท่องเที่ยวทั่วโลก",
         b1="เพื่ออนุรักษ์ประเพณีและสร้างรายได้จากการท่องเที่ยว",
         proj_mn_fullname="นางจิราพร แก้วมณี",
         years=(0, 0, 5000000, 5000000, 5000000), statuses=(None, None, 2, 1, 1), m23=[5, 10],
         plan3m=[("จัดงานประเพณียี่เป็ง", "0", "1", "0", "0")],
         success=[("2024-11-15", "มีนักท่องเที่ยวร่วมงาน 120,000 คน สร้างรายได้ 350 ล้านบาท"),
                  ("2025-11-05", "มีนักท่องเที่ยวร่วมงาน 135,000 คน")],
         log=[("3509900123450", "2026-08-01")], pdf=[1, 2]),
    # approved (project status 1) after its import
    dict(proj_id=12, chk=5, status=1, main_year_id=OPEN, numb=4, numb_sub=6, money_id=1, plan_work_id=3, dot_id=2,
         org=2, sub=4, cid="1509900567891", vstdate="2026-06-12",
         proj_name="ขุดลอกหนองน้ำสาธารณะบ้านริมใต้",
         proj_name_full="กิจกรรมหลัก ขุดลอกหนองน้ำสาธารณะเพื่อเพิ่มปริมาณกักเก็บน้ำสำหรับการเกษตร",
         amp="07", tmb="01", house_name="ริมใต้", moo="6", b5=2568, b6=2568, a4=1,
         b7="หนองน้ำสาธารณะบ้านริมใต้ หมู่ที่ 6",
         proj_mn_fullname="นายณัฐวุฒิ บุญเรือง",
         years=(0, 0, 2450000, 0, 0), statuses=(None, None, 2, None, None), m23=[19],
         log=[("3509900123450", "2026-08-01")], pdf=[1]),
    dict(proj_id=13, chk=5, main_year_id=OPEN, numb=5, numb_sub=7, money_id=2, plan_work_id=1, dot_id=4,
         org=1, sub=1, cid="3509900123450", vstdate="2026-06-15",
         proj_name="พัฒนาผลิตภัณฑ์ OTOP สู่ตลาดออนไลน์",
         proj_name_full="กิจกรรมหลัก พัฒนาผลิตภัณฑ์ชุมชนและช่องทางการตลาดออนไลน์",
         amp="13", tmb="02", house_name="ทรายมูล", moo="2", b5=2568, b6=2568,
         b7="ศูนย์ OTOP อำเภอสันกำแพง",
         proj_mn_fullname="นายวีระพงษ์ สุวรรณคำ",
         years=(0, 0, 1350000, 0, 0), statuses=(None, None, 2, None, None), m23=[]),
    dict(proj_id=14, chk=5, main_year_id=OPEN, numb=6, numb_sub=9, money_id=3, plan_work_id=2, dot_id=5,
         org=4, sub=7, cid="1509900678901", vstdate="2026-06-20",
         proj_name="ลดการเผาในที่โล่งด้วยการจัดการเศษวัสดุการเกษตร",
         proj_name_full="กิจกรรมหลัก ส่งเสริมการไถกลบและแปรรูปเศษวัสดุการเกษตรแทนการเผา",
         amp="09", tmb="01", house_name="เวียง", moo="8", b5=2568, b6=2569, b4=2, d1="1",
         b7="พื้นที่เกษตรกรรม อำเภอฝาง",
         proj_mn_fullname="นางสาวสุภาวดี จันทร์แก้ว",
         years=(0, 0, 980000, 720000, 0), statuses=(None, None, 2, 1, None), m23=[18],
         log=[("3500700234560", "2026-08-02")]),
    # a project of the next plan, under review
    dict(proj_id=17, chk=1, main_year_id=OPEN_NEXT, numb=8, numb_sub=12, money_id=1, plan_work_id=3, dot_id=5,
         org=4, sub=7, cid="1509900678901", vstdate="2026-12-01",
         proj_name="ระบบกระจายน้ำชุมชนพลังงานแสงอาทิตย์",
         proj_name_full="กิจกรรมหลัก ก่อสร้างระบบกระจายน้ำชุมชนด้วยเครื่องสูบน้ำพลังงานแสงอาทิตย์",
         amp="08", tmb="01", house_name="สะเมิงใต้", moo="1", b5=2571, b6=2572, b4=2,
         b7="หมู่บ้านในเขตตำบลสะเมิงใต้ อำเภอสะเมิง", f2_list="กรมทรัพยากรน้ำ",
         a1="ชุมชนบนพื้นที่สูงขาดน้ำอุปโภคในฤดูแล้ง",
         proj_mn_fullname="นางสาวสุภาวดี จันทร์แก้ว",
         years=(1500000, 900000, 0, 0, 0), statuses=(1, 1, None, None, None), m23=[19]),
    # an earlier period's project, imported into that period's data set
    dict(proj_id=15, chk=5, main_year_id=CLOSED, numb=1, numb_sub=1, money_id=1, plan_work_id=2, dot_id=2,
         org=3, sub=5, cid="3501300456787", vstdate="2021-09-10",
         proj_name="บูรณะเส้นทางเดินชมเมืองเก่าเชียงใหม่",
         proj_name_full="กิจกรรมหลัก บูรณะเส้นทางเดินชมโบราณสถานภายในคูเมืองเชียงใหม่",
         amp="01", tmb="02", house_name="พระสิงห์", moo="-", b5=2565, b6=2565,
         b7="ภายในคูเมืองเชียงใหม่", proj_mn_fullname="นางจิราพร แก้วมณี",
         years=(0, 0, 0, 0, 3200000), statuses=(None, None, None, None, 2), m23=[5],
         log=[("3509900123450", "2021-10-01")]),
    # an incomplete registration without a plan period
    dict(proj_id=16, chk=None, main_year_id=None, numb=None, numb_sub=None, money_id=None, plan_work_id=None,
         dot_id=None, org=2, sub=4, cid="1509900567891", vstdate="2026-11-28",
         proj_name="ร่างโครงการ (ยังไม่ระบุแผน)", proj_name_full=None, amp=None, tmb=None,
         house_name=None, moo=None, b5=None, b6=None, b7=None, proj_mn_fullname=None,
         years=(None,) * 5, statuses=(None,) * 5, m23=[]),
]

# ---------------------------------------------------------------- earlier-year register
# (id, year, name, village, moo, amp, tmb, site, money, issue, sub-plan, amounts,
#  unit, chk_2566, main_id, chk_detail, data_imp, dot_id)
LEGACY = [
    (1, "2567", "ก่อสร้างถนนคอนกรีตเสริมเหล็กสายบ้านป่าแดด", "ป่าแดด", "4", "01", "10",
     "ถนนกว้าง 5 เมตร ยาว 1,200 เมตร", "งบจังหวัด", 1, 1, (0, 2400000, 0, 0, 0),
     "แขวงทางหลวงชนบทเชียงใหม่", None, None, None, None, 2),
    (2, "2567", "ส่งเสริมการปลูกผักอินทรีย์ในโรงเรียน", "หนองหอย", "2", "01", "11",
     "โรงเรียนในเขตอำเภอเมือง 15 แห่ง", "งบกระทรวง/กรม", 2, 2, (0, 450000, 450000, 0, 0),
     "สำนักงานเกษตรจังหวัดเชียงใหม่", None, None, None, None, 3),
    (3, "2568", "ปรับปรุงศูนย์บริการนักท่องเที่ยวดอยอินทนนท์", "บ้านหลวง", "1", "02", "03",
     "อาคารศูนย์บริการนักท่องเที่ยว", "งบจังหวัด", 1, 1, (0, 0, 1500000, 0, 0),
     "สำนักงานการท่องเที่ยวและกีฬาจังหวัดเชียงใหม่", "YES", "CM-66-014", "ตรงกับบัญชีโครงการ 5 ปี", "N", 2),
    (4, "2568", "ขุดลอกลำเหมืองสาธารณะบ้านสันโป่ง", "สันโป่ง", "9", "07", "03",
     "ลำเหมืองยาว 2.5 กิโลเมตร", "งบองค์กรปกครองส่วนท้องถิ่น", 2, 2, (0, 0, 850000, 0, 0),
     "องค์การบริหารส่วนจังหวัดเชียงใหม่", "NO", "", "ไม่พบในบัญชีโครงการ", "Y", 5),
    (5, "2568", "อบรมอาสาสมัครดับไฟป่า", None, None, "08", "00",
     "อำเภอสะเมิงทั้งอำเภอ", "งบจังหวัด", 2, 2, (0, 0, 300000, 300000, 0),
     "สำนักงานทรัพยากรธรรมชาติและสิ่งแวดล้อมจังหวัดเชียงใหม่", "NO", "", "นำเข้าบัญชีแล้ว", "OK", 5),
    (6, "2569", "ติดตั้งระบบสูบน้ำพลังงานแสงอาทิตย์", "ออนเหนือ", "5", "23", "01",
     "ระบบสูบน้ำขนาด 5 แรงม้า 3 จุด", "งบกระทรวง/กรม", 2, 2, (0, 0, 0, 1200000, 0),
     "สำนักงานเกษตรจังหวัดเชียงใหม่", None, None, None, None, 2),
    (7, "2570", "ส่งเสริมการท่องเที่ยวชุมชนวิถีล้านนา", "ลวงเหนือ", "3", "05", "03",
     "ชุมชนท่องเที่ยว 5 แห่ง", "งบจังหวัด", 1, 1, (0, 0, 0, 0, 700000),
     "สำนักงานการท่องเที่ยวและกีฬาจังหวัดเชียงใหม่", None, None, None, None, None),
]
FIVE_YEAR_LIST = [
    ("CM-66-014", None, ISSUES[0][2], "2568", 1,
     "ปรับปรุงศูนย์บริการนักท่องเที่ยวดอยอินทนนท์ บ้านหลวง ต.บ้านหลวง อ.จอมทอง จ.เชียงใหม่",
     "ยุทธศาสตร์ชาติด้านการสร้างความสามารถในการแข่งขัน", "งบจังหวัด",
     "สำนักงานการท่องเที่ยวและกีฬาจังหวัดเชียงใหม่", (0, 0, 1500000, 0, 0)),
    ("CM-66-021", None, ISSUES[1][2], "2567", 2,
     "ก่อสร้างโรงคัดแยกผลผลิตเกษตรอินทรีย์ บ้านแม่เหียะ ต.แม่เหียะ อ.เมืองเชียงใหม่",
     "ยุทธศาสตร์ชาติด้านการสร้างความสามารถในการแข่งขัน", "งบกระทรวง/กรม",
     "สำนักงานเกษตรจังหวัดเชียงใหม่", (0, 3000000, 0, 0, 0)),
    ("CM-66-035", None, ISSUES[1][2], "2569", 2,
     "ฟื้นฟูแหล่งน้ำธรรมชาติเพื่อการเกษตร ต.สันปูเลย อ.ดอยสะเก็ด",
     "ยุทธศาสตร์ชาติด้านการสร้างการเติบโตบนคุณภาพชีวิตที่เป็นมิตรต่อสิ่งแวดล้อม", "งบจังหวัด",
     "สำนักงานทรัพยากรธรรมชาติและสิ่งแวดล้อมจังหวัดเชียงใหม่", (0, 0, 0, 2200000, 0)),
    ("", 5, ISSUES[1][2], "2568", 2,
     "อบรมอาสาสมัครดับไฟป่า   อ.สะเมิง จ.เชียงใหม่อำเภอสะเมิงทั้งอำเภอ",
     "ยุทธศาสตร์ชาติด้านการสร้างการเติบโตบนคุณภาพชีวิตที่เป็นมิตรต่อสิ่งแวดล้อม", "งบจังหวัด",
     "สำนักงานทรัพยากรธรรมชาติและสิ่งแวดล้อมจังหวัดเชียงใหม่", (0, 0, 300000, 300000, 0)),
]


# ---------------------------------------------------------------- helpers
def q(value):
    if value is None:
        return "NULL"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, bytes):
        return "0x" + value.hex().upper()
    value.encode("tis_620")  # everything must fit the TIS-620 columns
    return "'" + value.replace("\\", "\\\\").replace("'", "''") + "'"


def portrait_png(background, shirt):
    """A small portrait (96 x 120 PNG): a head and shoulders on a plain background."""
    width, height = 96, 120
    skin = (224, 184, 150)
    hair = (40, 32, 28)
    rows = []
    for y in range(height):
        row = bytearray([0])  # filter: none
        for x in range(width):
            colour = background
            if (x - 48) ** 2 + (y - 46) ** 2 <= 22 ** 2:
                colour = hair if y < 38 else skin
            elif y >= 78 and (x - 48) ** 2 / 46 ** 2 + (y - 120) ** 2 / 42 ** 2 <= 1:
                colour = shirt
            row += bytes(colour)
        rows.append(bytes(row))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
            + chunk(b"IEND", b""))


# Members shown with a portrait in the member window.
PORTRAITS = {1: portrait_png((200, 214, 229), (31, 78, 121)),
             5: portrait_png((226, 232, 214), (90, 120, 60))}


def insert(out, table, columns, rows):
    out.write(f"INSERT INTO {table} ({', '.join(columns)}) VALUES\n")
    out.write(",\n".join("(" + ", ".join(q(v) for v in row) + ")" for row in rows))
    out.write(";\n\n")


def demo_pdf(title):
    """A one-page PDF (A4) naming the form, built with a correct cross-reference table."""
    text = f"BT /F1 20 Tf 72 760 Td ({title}) Tj 0 -30 Td /F1 12 Tf (Demo attachment) Tj ET"
    objects = [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] "
        "/Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>",
        f"<< /Length {len(text)} >>\nstream\n{text}\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ]
    pdf = b"%PDF-1.4\n"
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(pdf))
        pdf += f"{number} 0 obj\n{body}\nendobj\n".encode("ascii")
    xref = len(pdf)
    pdf += f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n".encode("ascii")
    for offset in offsets:
        pdf += f"{offset:010d} 00000 n \n".encode("ascii")
    pdf += (f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\n"
            f"startxref\n{xref}\n%%EOF\n").encode("ascii")
    return pdf


PDF_TITLES = {1: "Form PR.4 - bill of quantities", 2: "Form PR.5 - cost summary",
              3: "Form PR.6 - reference price", 4: "Construction drawings"}

REGISTER_COLUMNS = [
    "proj_id", "main_year_id", "numb", "numb_sub", "money_id", "plan_work_id", "dot_id",
    "proj_name_full", "proj_name", "org_id", "c_org_id", "c_org_sub_id", "c_cid", "cid", "vstdate",
    "proj_status_id", "proj_admin_chk_id", "proj_mn_fullname", "proj_mn_position", "proj_mn_memo",
    "proj_mn_tel", "house_name", "moo", "chw", "amp", "tmb", "a1", "a2", "a3", "a4", "b1", "b2", "b3",
    "b4", "b5", "b6", "b7", "c1", "c2", "c3", "c4", "c5", "c6", "d1", "e1", "f1", "f2", "f2_list", "f3",
    "f4", "f5", "f6", "f7", "g1", "h1", "money_proj", "year_1", "year_2", "year_3", "year_4", "year_5",
    "year_1_status", "year_2_status", "year_3_status", "year_4_status", "year_5_status",
]


def register_row(p):
    values = dict(COMMON)
    values.update(p)
    chk = p["chk"]
    # projects waiting for the import are stored as accepted (3); the import
    # statements below move them to 5
    stored_chk = 3 if chk == 5 else chk
    years = p["years"]
    total = sum(y for y in years if y) if any(years) else None
    values.update(
        org_id=p["org"], c_org_id=p["org"], c_org_sub_id=p["sub"], c_cid=p["cid"],
        cid=p["cid"] if p["main_year_id"] else None,
        proj_status_id=p.get("status", STATUS_FOR[stored_chk]), proj_admin_chk_id=stored_chk,
        money_proj=total,
        year_1=years[0], year_2=years[1], year_3=years[2], year_4=years[3], year_5=years[4],
        year_1_status=p["statuses"][0], year_2_status=p["statuses"][1], year_3_status=p["statuses"][2],
        year_4_status=p["statuses"][3], year_5_status=p["statuses"][4],
    )
    if p["main_year_id"] is None:
        for k in ("a4", "b2", "b3", "b4", "d1", "e1", "f1", "f2", "f2_list", "f3", "f4", "f5", "f6", "f7", "chw"):
            values[k] = None
    return [values.get(c) for c in REGISTER_COLUMNS]


def write(out):
    out.write("-- Demo data of a provincial office (Chiang Mai): generated by\n"
              "-- db/demo/tools/make_demo.py. Logins are listed in db/demo/LOGINS.txt.\n\n")
    insert(out, "organize_list", ["org_id", "org_full_name", "org_sort_name", "gov_status"], ORGS)
    insert(out, "organize_sub_list", ["org_sub_id", "org_id", "org_sub_full_name", "org_sub_sort_name"],
           WORK_GROUPS)
    insert(out, "user_regist",
           ["user_regist_id", "username", "password", "user_cid", "user_fullname", "user_chk", "user_status",
            "org_id", "org_sub_id", "m_id", "position_name", "position_type", "email", "telephone", "user_img"],
           [m + (PORTRAITS.get(m[0]),) for m in MEMBERS])
    insert(out, "users", ["user_id", "user_name", "user_cid", "user_email", "user_password",
                          "user_created_at", "user_admin", "user_admin_type"], WEB_USERS)
    insert(out, "chang_log", ["admin_cid", "user_cid", "action_list", "vst_log"], CHANGE_LOG)

    insert(out, "main_year", ["main_year_id", "main_year", "main_year_status", "y1", "y2", "y3", "y4", "y5"],
           [(i, n, s) + ys for i, n, s, ys in PERIODS])
    insert(out, "proj_numb", ["proj_numb_id", "main_year_id", "proj_numb_name"], ISSUES)
    insert(out, "proj_numb_sub", ["proj_numb_sub_id", "proj_numb_id", "main_year_id", "proj_numb_sub_name"],
           SUB_PLANS)

    insert(out, "regist_project_new", REGISTER_COLUMNS, [register_row(p) for p in PROJECTS])

    m23, plan3m, success, comments, logs, pdfs = [], [], [], [], [], []
    for p in PROJECTS:
        key = (p["proj_id"], p["main_year_id"])
        m23 += [key + (m,) for m in p.get("m23", [])]
        plan3m += [key + row for row in p.get("plan3m", [])]
        success += [key + row for row in p.get("success", [])]
        comments += [key + row for row in p.get("comments", [])]
        logs += [(cid, p["main_year_id"], p["proj_id"], day) for cid, day in p.get("log", [])]
        pdfs += [key + (kind, demo_pdf(PDF_TITLES[kind])) for kind in p.get("pdf", [])]
    insert(out, "m23_list", ["proj_id", "main_year_id", "m23_id"], m23)
    insert(out, "proj_plan_3m", ["proj_id", "main_year_id", "project_sub_plan", "proj_plan_3m_1",
                                 "proj_plan_3m_2", "proj_plan_3m_3", "proj_plan_3m_4"], plan3m)
    insert(out, "proj_success", ["proj_id", "main_year_id", "proj_success_date", "proj_success_list"], success)
    insert(out, "proj_comment", ["proj_id", "main_year_id", "vstdate", "admin", "comment_list",
                                 "commant_status"], comments)
    insert(out, "log_chk_proj", ["user_cid", "main_year_id", "proj_id", "log_date"], logs)
    insert(out, "pr4_5_list", ["proj_id", "main_year_id", "pr_list_id", "pdf"], pdfs)

    out.write("-- The import of the accepted projects, with the import's own statements.\n")
    for p in PROJECTS:
        if p["chk"] == 5:
            pid = p["proj_id"]
            out.write("DELETE FROM data_project WHERE proj_id = %d;\n" % pid)
            out.write("INSERT INTO data_project (SELECT *,DATE(NOW()) as c_date "
                      "FROM show_project_data_new WHERE proj_id = %d);\n" % pid)
            out.write("UPDATE data_project SET proj_admin_chk_id=5 WHERE proj_id = %d;\n" % pid)
            out.write("UPDATE regist_project_new SET proj_admin_chk_id=5 WHERE proj_id = %d;\n" % pid)
    out.write("\n")

    insert(out, "regist_project",
           ["proj_id", "proj_year", "proj_name", "house_name", "moo", "chw", "amp", "tmb", "site", "money",
            "numb", "numb_sub", "year_1", "year_2", "year_3", "year_4", "year_5", "year_total", "ogr_work",
            "chk_2566", "main_id", "chk_detail", "data_imp", "dot_id"],
           [(i, y, n, h, m, "50", a, t, s, mo, nb, ns) + am + (sum(am), u, c, mi, cd, di, dot)
            for i, y, n, h, m, a, t, s, mo, nb, ns, am, u, c, mi, cd, di, dot in LEGACY])
    insert(out, "tmp_project_2565",
           ["main_id", "id", "numb_name", "pj_year", "numb", "pj_name", "nation", "money", "org",
            "m1", "m2", "m3", "m4", "m5"],
           [row[:9] + row[9] for row in FIVE_YEAR_LIST])


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    target = argv[1] if len(argv) > 1 else os.path.join(here, "..", "20_demo.sql")
    with open(target, "w", encoding="utf-8", newline="\n") as out:
        write(out)


if __name__ == "__main__":
    main(sys.argv)
