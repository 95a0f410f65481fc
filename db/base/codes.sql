-- The code tables that every database needs: the review codes, project
-- statuses and budget sources carry meaning for the program; the national
-- strategy, master plans, work plans, urgency levels, attachment kinds,
-- position categories and web-account statuses are the national lists.
-- velmora-admin create-database loads this file after db/schema/. (The demo
-- data, db/demo/11_codes.sql, holds the same lists.)

INSERT INTO proj_admin_chk (proj_admin_chk_id, proj_admin_chk) VALUES
(1, 'อยู่ระหว่างตรวจสอบโครงการ'),
(2, 'ส่งกลับ เพื่อแก้ไขเพิ่มเติม'),
(3, 'ตรวจสอบโครงการสำเร็จ'),
(4, 'ส่งกลับแก้ไข หลังนำเข้าข้อมูล'),
(5, 'นำเข้าข้อมูลแล้ว');

-- 3 is set with review codes 1, 2 and 4; 2 with review code 3.
INSERT INTO proj_status (proj_status_id, proj_status) VALUES
(1, 'ได้รับอนุมัติโครงการ'),
(2, 'ผ่านการพิจารณา'),
(3, 'รอการพิจารณา');

-- 1 = provincial budget (list letter P), 2 = ministry/department (F),
-- 3 = local government (A); other keys show as M-Null.
INSERT INTO proj_money (money_id, money_name) VALUES
(1, 'งบจังหวัด'),
(2, 'งบกระทรวง/กรม'),
(3, 'งบองค์กรปกครองส่วนท้องถิ่น'),
(4, 'งบประมาณจากแหล่งอื่น');

INSERT INTO proj_money_status (proj_money_status_id, proj_money_status_name) VALUES
(1, 'เสนอขอรับงบประมาณ'),
(2, 'ได้รับจัดสรรงบประมาณ'),
(3, 'ไม่ได้รับจัดสรรงบประมาณ'),
(4, 'ใช้งบประมาณจากแหล่งอื่น');

INSERT INTO proj_level (level_id, level_name) VALUES
(1, 'จำเป็นเร่งด่วนมากที่สุด'),
(2, 'จำเป็นเร่งด่วนมาก'),
(3, 'จำเป็นเร่งด่วนปานกลาง'),
(4, 'จำเป็นเร่งด่วนน้อย');

INSERT INTO plan_work (plan_work_id, plan_work_name) VALUES
(1, 'แผนงานพื้นฐาน'),
(2, 'แผนงานยุทธศาสตร์'),
(3, 'แผนงานบูรณาการ'),
(4, 'แผนงานบุคลากรภาครัฐ');

-- The six strategies of the 20-year national strategy (2561-2580).
INSERT INTO proj_dot (dot_id, dat_name) VALUES
(1, 'ยุทธศาสตร์ชาติด้านความมั่นคง'),
(2, 'ยุทธศาสตร์ชาติด้านการสร้างความสามารถในการแข่งขัน'),
(3, 'ยุทธศาสตร์ชาติด้านการพัฒนาและเสริมสร้างศักยภาพทรัพยากรมนุษย์'),
(4, 'ยุทธศาสตร์ชาติด้านการสร้างโอกาสและความเสมอภาคทางสังคม'),
(5, 'ยุทธศาสตร์ชาติด้านการสร้างการเติบโตบนคุณภาพชีวิตที่เป็นมิตรต่อสิ่งแวดล้อม'),
(6, 'ยุทธศาสตร์ชาติด้านการปรับสมดุลและพัฒนาระบบการบริหารจัดการภาครัฐ');

-- The 23 master plans under the national strategy.
INSERT INTO proj_m23 (m23_id, m23_name) VALUES
(1, 'ความมั่นคง'),
(2, 'การต่างประเทศ'),
(3, 'การเกษตร'),
(4, 'อุตสาหกรรมและบริการแห่งอนาคต'),
(5, 'การท่องเที่ยว'),
(6, 'พื้นที่และเมืองน่าอยู่อัจฉริยะ'),
(7, 'โครงสร้างพื้นฐาน ระบบโลจิสติกส์ และดิจิทัล'),
(8, 'ผู้ประกอบการและวิสาหกิจขนาดกลางและขนาดย่อมยุคใหม่'),
(9, 'เขตเศรษฐกิจพิเศษ'),
(10, 'การปรับเปลี่ยนค่านิยมและวัฒนธรรม'),
(11, 'การพัฒนาศักยภาพคนตลอดช่วงชีวิต'),
(12, 'การพัฒนาการเรียนรู้'),
(13, 'การเสริมสร้างให้คนไทยมีสุขภาวะที่ดี'),
(14, 'ศักยภาพการกีฬา'),
(15, 'พลังทางสังคม'),
(16, 'เศรษฐกิจฐานราก'),
(17, 'ความเสมอภาคและหลักประกันทางสังคม'),
(18, 'การเติบโตอย่างยั่งยืน'),
(19, 'การบริหารจัดการน้ำทั้งระบบ'),
(20, 'การบริการประชาชนและประสิทธิภาพภาครัฐ'),
(21, 'การต่อต้านการทุจริตและประพฤติมิชอบ'),
(22, 'กฎหมายและกระบวนการยุติธรรม'),
(23, 'การวิจัยและพัฒนานวัตกรรม');

INSERT INTO pr_list (pr_list_id, pr_list_name) VALUES
(1, 'ปร.4'),
(2, 'ปร.5'),
(3, 'ปร.6'),
(4, 'แบบแปลน/แบบรูปรายการ'),
(5, 'เอกสารประกอบอื่น ๆ');

INSERT INTO position_list (position_id, position_name) VALUES
(1, 'ประเภทบริหาร'),
(2, 'ประเภทอำนวยการ'),
(3, 'ประเภทวิชาการ'),
(4, 'ประเภททั่วไป'),
(5, 'พนักงานราชการ'),
(6, 'ลูกจ้างประจำ');

-- Account statuses of the web system; 1, 98 and 99 have their own icons.
INSERT INTO user_admin (user_admin_id, user_admin_name, user_admin_status) VALUES
('1', 'ใช้งานปกติ', 'Y'),
('98', 'ระงับการใช้งานชั่วคราว', 'Y'),
('99', 'ยกเลิกการใช้งาน', 'Y');
