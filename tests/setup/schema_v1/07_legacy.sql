-- Earlier-year register (fixed budget years 2566..2570, no plan period), its
-- view, and the five-year project list the earlier-year check carries into.

CREATE TABLE regist_project (
  proj_id    INT NOT NULL AUTO_INCREMENT,
  proj_year  VARCHAR(10)  NULL,
  proj_name  VARCHAR(500) NULL,
  house_name VARCHAR(255) NULL,
  moo        VARCHAR(50)  NULL,
  chw        VARCHAR(2)   NULL,
  amp        VARCHAR(2)   NULL COMMENT '"00" = none',
  tmb        VARCHAR(2)   NULL COMMENT '"00" = none',
  site       TEXT         NULL,
  money      VARCHAR(255) NULL COMMENT 'budget source as text',
  numb       INT NULL COMMENT 'proj_numb.proj_numb_id',
  numb_sub   INT NULL COMMENT 'proj_numb_sub.proj_numb_sub_id',
  year_1     BIGINT NULL COMMENT 'budget year 2566',
  year_2     BIGINT NULL COMMENT 'budget year 2567',
  year_3     BIGINT NULL COMMENT 'budget year 2568',
  year_4     BIGINT NULL COMMENT 'budget year 2569',
  year_5     BIGINT NULL COMMENT 'budget year 2570',
  year_total BIGINT NULL,
  ogr_work   VARCHAR(500) NULL COMMENT 'executing unit',
  chk_2566   VARCHAR(3)   NULL COMMENT 'NULL unchecked, YES has an entry, NO has none',
  main_id    VARCHAR(50)  NULL,
  chk_detail TEXT         NULL,
  data_imp   VARCHAR(2)   NULL COMMENT 'N not carried, Y waiting, OK carried over',
  dot_id     INT NULL COMMENT 'national strategy, proj_dot.dot_id',
  PRIMARY KEY (proj_id),
  KEY idx_regist_project_year (proj_year, chk_2566)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- The five-year project list. The carry-over inserts fourteen values by
-- position, so the visible columns are exactly these fourteen in this order;
-- the key entry_id is INVISIBLE (select it by name where a row is edited).
CREATE TABLE tmp_project_2565 (
  entry_id  INT NOT NULL AUTO_INCREMENT INVISIBLE,
  main_id   VARCHAR(50)   NULL,
  id        INT           NULL,
  numb_name VARCHAR(1000) NULL,
  pj_year   VARCHAR(10)   NULL,
  numb      INT           NULL,
  pj_name   TEXT          NULL,
  nation    VARCHAR(500)  NULL,
  money     VARCHAR(255)  NULL,
  org       VARCHAR(500)  NULL,
  m1        BIGINT        NULL,
  m2        BIGINT        NULL,
  m3        BIGINT        NULL,
  m4        BIGINT        NULL,
  m5        BIGINT        NULL,
  PRIMARY KEY (entry_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- Earlier-year projects with names: every column of regist_project, then the
-- issue and sub-plan names, the village name and number as shown (h_name,
-- m_name: the plain values, so that an edited value written back to
-- house_name/moo round-trips unchanged), the address text of the location
-- ("00" in amp/tmb means none) and the national strategy's name (nation).
-- One row per project.
CREATE SQL SECURITY INVOKER VIEW show_project_data AS
SELECT
  r.*,
  n.proj_numb_name,
  ns.proj_numb_sub_name,
  r.house_name AS h_name,
  r.moo AS m_name,
  COALESCE(t3.full_name, t2.full_name, t1.full_name) AS full_name,
  dt.dat_name AS nation
FROM regist_project r
LEFT JOIN proj_numb n      ON n.proj_numb_id = r.numb
LEFT JOIN proj_numb_sub ns ON ns.proj_numb_sub_id = r.numb_sub
LEFT JOIN thaiaddress t1   ON t1.chwpart = r.chw AND t1.amppart = '00'
                          AND t1.tmbpart = '00' AND t1.codetype = 1
LEFT JOIN thaiaddress t2   ON t2.chwpart = r.chw AND t2.amppart = r.amp
                          AND t2.tmbpart = '00' AND t2.codetype = 2
LEFT JOIN thaiaddress t3   ON t3.chwpart = r.chw AND t3.amppart = r.amp
                          AND t3.tmbpart = r.tmb AND t3.codetype = 3
LEFT JOIN proj_dot dt      ON dt.dot_id = r.dot_id;
