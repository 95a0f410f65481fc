-- Code tables behind the codes of a project, and the Thai address codes.
-- The codes of proj_status, proj_admin_chk and keys 1..3 of proj_money carry
-- meaning for the program; the other rows are configuration.

CREATE TABLE proj_money (
  money_id   INT NOT NULL,
  money_name VARCHAR(255) NULL,
  PRIMARY KEY (money_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

CREATE TABLE proj_money_status (
  proj_money_status_id   INT NOT NULL,
  proj_money_status_name VARCHAR(255) NULL,
  PRIMARY KEY (proj_money_status_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- National strategies.
CREATE TABLE proj_dot (
  dot_id   INT NOT NULL,
  dat_name VARCHAR(500) NULL,
  PRIMARY KEY (dot_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- Master plans under the national strategy.
CREATE TABLE proj_m23 (
  m23_id   INT NOT NULL,
  m23_name VARCHAR(500) NULL,
  PRIMARY KEY (m23_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

CREATE TABLE plan_work (
  plan_work_id   INT NOT NULL,
  plan_work_name VARCHAR(500) NULL,
  PRIMARY KEY (plan_work_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

CREATE TABLE proj_level (
  level_id   INT NOT NULL,
  level_name VARCHAR(255) NULL,
  PRIMARY KEY (level_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

CREATE TABLE proj_status (
  proj_status_id INT NOT NULL,
  proj_status    VARCHAR(255) NULL,
  PRIMARY KEY (proj_status_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- Review codes: 1 under review, 2 sent back, 3 review completed,
-- 4 sent back after import, 5 imported.
CREATE TABLE proj_admin_chk (
  proj_admin_chk_id INT NOT NULL,
  proj_admin_chk    VARCHAR(255) NULL,
  PRIMARY KEY (proj_admin_chk_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- Kinds of attached documents (cost-estimate forms).
CREATE TABLE pr_list (
  pr_list_id   INT NOT NULL,
  pr_list_name VARCHAR(255) NULL,
  PRIMARY KEY (pr_list_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- Thai administrative units. chwpart/amppart/tmbpart are the two-digit codes of
-- province, district and subdistrict; "00" in a lower position stands for the
-- unit itself. codetype: 1 province, 2 district, 3 subdistrict.
-- full_name is the unit's address text ("ต.สุเทพ อ.เมืองเชียงใหม่ จ.เชียงใหม่");
-- zipcode the postal code of a subdistrict, and of a district when all its
-- subdistricts share one postal code.
CREATE TABLE thaiaddress (
  chwpart   VARCHAR(2)   NOT NULL,
  amppart   VARCHAR(2)   NOT NULL,
  tmbpart   VARCHAR(2)   NOT NULL,
  codetype  INT          NOT NULL,
  name      VARCHAR(255) NULL,
  full_name VARCHAR(500) NULL,
  zipcode   VARCHAR(5)   NULL,
  PRIMARY KEY (chwpart, amppart, tmbpart),
  KEY idx_thaiaddress_type (chwpart, codetype, amppart)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- The address rows as the province list reads them
-- (WHERE amppart='00' AND tmbpart='00' gives the provinces).
CREATE SQL SECURITY INVOKER VIEW show_address AS
  SELECT chwpart, amppart, tmbpart, codetype, name, full_name
  FROM thaiaddress;
