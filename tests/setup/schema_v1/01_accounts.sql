-- Accounts of this program, their roles, agencies and work groups, and the
-- accounts of the companion salary-slip web system.

CREATE TABLE organize_list (
  org_id        INT NOT NULL AUTO_INCREMENT,
  org_full_name VARCHAR(255) NULL,
  org_sort_name VARCHAR(100) NULL,
  gov_status    VARCHAR(1)   NULL COMMENT 'Y = government agency, N = not',
  PRIMARY KEY (org_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- Work-group numbers are unique over the whole table; org_id names the agency
-- under which the group's projects are registered.
CREATE TABLE organize_sub_list (
  org_sub_id        INT NOT NULL AUTO_INCREMENT,
  org_id            INT NULL,
  org_sub_full_name VARCHAR(255) NULL,
  org_sub_sort_name VARCHAR(100) NULL,
  PRIMARY KEY (org_sub_id),
  KEY idx_organize_sub_list_org (org_id, org_sub_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

CREATE TABLE position_list (
  position_id   INT NOT NULL,
  position_name VARCHAR(255) NULL,
  PRIMARY KEY (position_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

CREATE TABLE mn_items (
  m_id       INT NOT NULL,
  m_fullname VARCHAR(255) NULL,
  m_status   VARCHAR(1)   NULL COMMENT 'Y = offered in the member window',
  PRIMARY KEY (m_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- Members who may log in. The login name and the stored password compare
-- byte for byte (binary collation without trailing-space padding); password
-- holds an argon2id hash string.
CREATE TABLE user_regist (
  user_regist_id INT NOT NULL AUTO_INCREMENT,
  username       VARCHAR(100) COLLATE tis620_nopad_bin NULL,
  password       VARCHAR(255) COLLATE tis620_nopad_bin NULL,
  user_cid       VARCHAR(20)  NULL,
  user_fullname  VARCHAR(255) NULL,
  user_chk       VARCHAR(10)  NULL COMMENT 'role: admin, staff or user; NULL = may not log in',
  user_status    VARCHAR(1)   NULL COMMENT 'Y = may log in',
  org_id         INT NULL,
  org_sub_id     INT NULL,
  m_id           INT NULL,
  position_name  VARCHAR(255) NULL,
  position_type  INT NULL,
  email          VARCHAR(255) NULL,
  telephone      VARCHAR(50)  NULL,
  user_img       MEDIUMBLOB   NULL COMMENT 'PNG portrait',
  PRIMARY KEY (user_regist_id),
  KEY idx_user_regist_username (username),
  KEY idx_user_regist_cid (user_cid)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- Role profile of the login: the number of rows of a role selects the ribbon
-- profile (9 rows = administrator commands, 3 or 5 = no registration tab).
CREATE TABLE log_chk (
  log_chk_id INT NOT NULL AUTO_INCREMENT,
  type       VARCHAR(10)  NULL,
  detail     VARCHAR(255) NULL,
  PRIMARY KEY (log_chk_id),
  KEY idx_log_chk_type (type)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- Accounts of the companion web system (salary slips).
CREATE TABLE users (
  user_id         INT NOT NULL AUTO_INCREMENT,
  user_name       VARCHAR(100) NULL,
  user_cid        VARCHAR(13)  NULL,
  user_email      VARCHAR(100) NULL,
  user_password   VARCHAR(200) COLLATE tis620_nopad_bin NULL COMMENT 'bcrypt hash',
  user_pwd        VARCHAR(200) NULL,
  user_created_at DATETIME     NULL DEFAULT CURRENT_TIMESTAMP,
  user_admin      VARCHAR(2)   NULL,
  user_admin_type VARCHAR(5)   NULL COMMENT 'user or admin',
  PRIMARY KEY (user_id),
  KEY idx_users_cid (user_cid)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

CREATE TABLE user_admin (
  user_admin_id     VARCHAR(2)   NOT NULL,
  user_admin_name   VARCHAR(100) NULL,
  user_admin_status VARCHAR(1)   NULL COMMENT 'Y = offered in the list',
  PRIMARY KEY (user_admin_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- Row 1 holds the bcrypt hash of the web system's default password.
CREATE TABLE df_pwd (
  id          INT NOT NULL AUTO_INCREMENT,
  df_password VARCHAR(200) COLLATE tis620_nopad_bin NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- Change log of the web-account administration; rows are only appended.
CREATE TABLE chang_log (
  chang_log_id INT NOT NULL AUTO_INCREMENT,
  admin_cid    VARCHAR(20)  NULL,
  user_cid     VARCHAR(20)  NULL,
  action_list  VARCHAR(255) NULL,
  vst_log      DATETIME     NULL,
  PRIMARY KEY (chang_log_id),
  KEY idx_chang_log_user (user_cid, vst_log)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;
