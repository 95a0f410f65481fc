-- The live project register and the tables kept beside each project.
-- Amounts are whole baht (BIGINT: provincial budgets exceed 2^31).

CREATE TABLE regist_project_new (
  proj_id            INT NOT NULL AUTO_INCREMENT,
  main_year_id       INT NULL,
  numb               INT NULL COMMENT 'development issue, proj_numb.proj_numb_id',
  numb_sub           INT NULL COMMENT 'sub-plan, proj_numb_sub.proj_numb_sub_id',
  money_id           INT NULL COMMENT 'budget source, proj_money.money_id',
  plan_work_id       INT NULL,
  dot_id             INT NULL COMMENT 'national strategy, proj_dot.dot_id',
  proj_name_full     TEXT NULL,
  proj_name          VARCHAR(500) NULL,
  org_id             INT NULL COMMENT 'main agency',
  c_org_id           INT NULL COMMENT 'agency of the registering user',
  c_org_sub_id       INT NULL COMMENT 'work group of the registering user',
  c_cid              VARCHAR(20) NULL,
  cid                VARCHAR(20) NULL,
  vstdate            DATE NULL,
  proj_status_id     INT NULL,
  proj_admin_chk_id  INT NULL,
  proj_mn_fullname   VARCHAR(255) NULL,
  proj_mn_position   VARCHAR(255) NULL,
  proj_mn_memo       VARCHAR(500) NULL,
  proj_mn_tel        VARCHAR(100) NULL,
  house_name         VARCHAR(255) NULL,
  moo                VARCHAR(50)  NULL,
  chw                VARCHAR(2)   NULL,
  amp                VARCHAR(2)   NULL,
  tmb                VARCHAR(2)   NULL,
  a1                 TEXT NULL,
  a2                 TEXT NULL,
  a3                 TEXT NULL,
  a4                 INT  NULL COMMENT 'urgency level, proj_level.level_id',
  b1                 TEXT NULL,
  b2                 INT  NULL COMMENT '1 existing project, 2 new project',
  b3                 INT  NULL COMMENT '1 development, 2 normal operation',
  b4                 INT  NULL COMMENT 'duration in years',
  b5                 INT  NULL COMMENT 'first year',
  b6                 INT  NULL COMMENT 'last year',
  b7                 TEXT NULL COMMENT 'place of the project',
  c1                 TEXT NULL,
  c2                 TEXT NULL,
  c3                 TEXT NULL,
  c4                 TEXT NULL,
  c5                 TEXT NULL,
  c6                 TEXT NULL,
  d1                 VARCHAR(2) NULL COMMENT '1 by the agency itself, 2 contracted out',
  e1                 VARCHAR(2) NULL,
  f1                 VARCHAR(2) NULL,
  f2                 VARCHAR(2) NULL,
  f2_list            VARCHAR(500) NULL,
  f3                 VARCHAR(2) NULL,
  f4                 VARCHAR(2) NULL,
  f5                 VARCHAR(2) NULL,
  f6                 VARCHAR(2) NULL,
  f7                 VARCHAR(2) NULL,
  g1                 TEXT NULL,
  h1                 TEXT NULL,
  money_proj         BIGINT NULL,
  year_1             BIGINT NULL,
  year_2             BIGINT NULL,
  year_3             BIGINT NULL,
  year_4             BIGINT NULL,
  year_5             BIGINT NULL,
  year_1_status      INT NULL,
  year_2_status      INT NULL,
  year_3_status      INT NULL,
  year_4_status      INT NULL,
  year_5_status      INT NULL,
  PRIMARY KEY (proj_id),
  KEY idx_regist_project_new_org (c_org_id, c_org_sub_id),
  KEY idx_regist_project_new_chk (proj_admin_chk_id),
  KEY idx_regist_project_new_year (main_year_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- Administrators' correction notes; commant_status Y or N.
CREATE TABLE proj_comment (
  comment_id     INT NOT NULL AUTO_INCREMENT,
  proj_id        INT NULL,
  main_year_id   INT NULL,
  vstdate        DATE NULL,
  admin          VARCHAR(20) NULL,
  comment_list   TEXT NULL,
  commant_status VARCHAR(1) NULL,
  PRIMARY KEY (comment_id),
  KEY idx_proj_comment_proj (proj_id, main_year_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- PDF attachments (cost-estimate forms); pr_id names the temporary file.
CREATE TABLE pr4_5_list (
  pr_id        INT NOT NULL AUTO_INCREMENT,
  proj_id      INT NULL,
  main_year_id INT NULL,
  pr_list_id   INT NULL,
  pdf          LONGBLOB NULL,
  PRIMARY KEY (pr_id),
  KEY idx_pr4_5_list_proj (proj_id, main_year_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- Log of administrators' saves in the register window. Appended with an
-- INSERT without column list: (NULL, user_cid, main_year_id, proj_id, date),
-- so the column order must stay as it is.
CREATE TABLE log_chk_proj (
  log_id       INT NOT NULL AUTO_INCREMENT,
  user_cid     VARCHAR(20) NULL,
  main_year_id INT NULL,
  proj_id      INT NULL,
  log_date     DATE NULL,
  PRIMARY KEY (log_id),
  KEY idx_log_chk_proj_year (main_year_id, user_cid),
  KEY idx_log_chk_proj_proj (proj_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- Master plans a project serves (several per project).
CREATE TABLE m23_list (
  m23_list_id  INT NOT NULL AUTO_INCREMENT,
  proj_id      INT NULL,
  main_year_id INT NULL,
  m23_id       INT NULL,
  PRIMARY KEY (m23_list_id),
  KEY idx_m23_list_proj (proj_id, main_year_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- Sub-activities by quarter of the budget year: "1" planned, "0" or NULL not.
CREATE TABLE proj_plan_3m (
  plan_3m_id       INT NOT NULL AUTO_INCREMENT,
  proj_id          INT NULL,
  main_year_id     INT NULL,
  project_sub_plan TEXT NULL,
  proj_plan_3m_1   VARCHAR(1) NULL,
  proj_plan_3m_2   VARCHAR(1) NULL,
  proj_plan_3m_3   VARCHAR(1) NULL,
  proj_plan_3m_4   VARCHAR(1) NULL,
  PRIMARY KEY (plan_3m_id),
  KEY idx_proj_plan_3m_proj (proj_id, main_year_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- Reports of what a project has achieved so far.
CREATE TABLE proj_success (
  success_id        INT NOT NULL AUTO_INCREMENT,
  proj_id           INT NULL,
  main_year_id      INT NULL,
  proj_success_date DATE NULL,
  proj_success_list TEXT NULL,
  PRIMARY KEY (success_id),
  KEY idx_proj_success_proj (proj_id, main_year_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;
