-- Views over the register.

-- The register's projects with the names behind their codes: the rows that the
-- import copies into data_project (which has exactly these columns, in this
-- order, followed by c_date). A project appears once per master plan in
-- m23_list (m23 = master-plan code, p23 = its name), or once with NULLs when it
-- has none.
--   full_name: address text of the most precise unit known (subdistrict, else
--              district, else province), from thaiaddress.full_name.
--   c_code:    postal code of the subdistrict, else of the district when the
--              whole district has one postal code.
--   site:      the project's own place text (section 2.5, column b7).
--   org_sub_sort_name (last): short name of the registering work group,
--              joined like the annual report joins it (agency and group).
CREATE SQL SECURITY INVOKER VIEW show_project_data_new AS
SELECT
  r.proj_id,
  r.main_year_id,
  y.main_year,
  r.numb,
  n.proj_numb_name,
  r.numb_sub,
  ns.proj_numb_sub_name,
  r.money_id,
  mo.money_name,
  r.proj_name_full,
  r.proj_name,
  pw.plan_work_name,
  r.house_name,
  r.moo,
  r.tmb,
  r.amp,
  r.chw,
  COALESCE(t3.zipcode, t2.zipcode) AS c_code,
  COALESCE(t3.full_name, t2.full_name, t1.full_name) AS full_name,
  r.b7 AS site,
  r.dot_id,
  dt.dat_name,
  ml.m23_id AS m23,
  pm.m23_name AS p23,
  r.d1,
  CASE r.d1
    WHEN '1' THEN CONVERT('ดำเนินการเอง' USING tis620)
    WHEN '2' THEN CONVERT('จ้างเหมา' USING tis620)
  END AS d1_name,
  r.money_proj,
  r.year_1,
  r.year_2,
  r.year_3,
  r.year_4,
  r.year_5,
  r.year_1_status,
  r.year_2_status,
  r.year_3_status,
  r.year_4_status,
  r.year_5_status,
  st1.proj_money_status_name AS mn_st_m1,
  st2.proj_money_status_name AS mn_st_m2,
  st3.proj_money_status_name AS mn_st_m3,
  st4.proj_money_status_name AS mn_st_m4,
  st5.proj_money_status_name AS mn_st_m5,
  r.proj_mn_fullname,
  r.org_id,
  o.org_sort_name,
  o.org_full_name,
  r.c_org_id,
  r.c_org_sub_id,
  r.proj_admin_chk_id,
  ac.proj_admin_chk,
  r.proj_status_id,
  ps.proj_status,
  os.org_sub_sort_name
FROM regist_project_new r
LEFT JOIN main_year y          ON y.main_year_id = r.main_year_id
LEFT JOIN proj_numb n          ON n.proj_numb_id = r.numb
LEFT JOIN proj_numb_sub ns     ON ns.proj_numb_sub_id = r.numb_sub
LEFT JOIN proj_money mo        ON mo.money_id = r.money_id
LEFT JOIN plan_work pw         ON pw.plan_work_id = r.plan_work_id
LEFT JOIN thaiaddress t1       ON t1.chwpart = r.chw AND t1.amppart = '00'
                              AND t1.tmbpart = '00' AND t1.codetype = 1
LEFT JOIN thaiaddress t2       ON t2.chwpart = r.chw AND t2.amppart = r.amp
                              AND t2.tmbpart = '00' AND t2.codetype = 2
LEFT JOIN thaiaddress t3       ON t3.chwpart = r.chw AND t3.amppart = r.amp
                              AND t3.tmbpart = r.tmb AND t3.codetype = 3
LEFT JOIN proj_dot dt          ON dt.dot_id = r.dot_id
LEFT JOIN m23_list ml          ON ml.proj_id = r.proj_id AND ml.main_year_id = r.main_year_id
LEFT JOIN proj_m23 pm          ON pm.m23_id = ml.m23_id
LEFT JOIN proj_money_status st1 ON st1.proj_money_status_id = r.year_1_status
LEFT JOIN proj_money_status st2 ON st2.proj_money_status_id = r.year_2_status
LEFT JOIN proj_money_status st3 ON st3.proj_money_status_id = r.year_3_status
LEFT JOIN proj_money_status st4 ON st4.proj_money_status_id = r.year_4_status
LEFT JOIN proj_money_status st5 ON st5.proj_money_status_id = r.year_5_status
LEFT JOIN organize_list o      ON o.org_id = r.org_id
LEFT JOIN organize_sub_list os ON os.org_id = r.c_org_id AND os.org_sub_id = r.c_org_sub_id
LEFT JOIN proj_admin_chk ac    ON ac.proj_admin_chk_id = r.proj_admin_chk_id
LEFT JOIN proj_status ps       ON ps.proj_status_id = r.proj_status_id;

-- Reviews per plan period and administrator: one row per (period, user_cid) of
-- the review log; the name comes from the member table (the identity number
-- when no member has it).
CREATE SQL SECURITY INVOKER VIEW log_admin_chk AS
SELECT
  l.main_year_id AS main_year,
  COALESCE(MAX(u.user_fullname), l.user_cid) AS user_fullname,
  COUNT(DISTINCT l.log_id) AS total
FROM log_chk_proj l
LEFT JOIN user_regist u ON u.user_cid = l.user_cid
GROUP BY l.main_year_id, l.user_cid;
