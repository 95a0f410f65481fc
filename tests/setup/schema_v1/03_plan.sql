-- The plan frame: plan periods with their five budget-year labels, the
-- development issues of a period and the sub-plans under an issue.

CREATE TABLE main_year (
  main_year_id     INT NOT NULL AUTO_INCREMENT,
  main_year        VARCHAR(255) NULL,
  main_year_status VARCHAR(3)   NULL COMMENT 'YES = open period, NO = closed',
  y1               VARCHAR(20)  NULL,
  y2               VARCHAR(20)  NULL,
  y3               VARCHAR(20)  NULL,
  y4               VARCHAR(20)  NULL,
  y5               VARCHAR(20)  NULL,
  PRIMARY KEY (main_year_id),
  KEY idx_main_year_status (main_year_status)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

CREATE TABLE proj_numb (
  proj_numb_id   INT NOT NULL AUTO_INCREMENT,
  main_year_id   INT NULL,
  proj_numb_name VARCHAR(1000) NULL,
  PRIMARY KEY (proj_numb_id),
  KEY idx_proj_numb_year (main_year_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

CREATE TABLE proj_numb_sub (
  proj_numb_sub_id   INT NOT NULL AUTO_INCREMENT,
  proj_numb_id       INT NULL,
  main_year_id       INT NULL,
  proj_numb_sub_name VARCHAR(1000) NULL,
  PRIMARY KEY (proj_numb_sub_id),
  KEY idx_proj_numb_sub_year (main_year_id, proj_numb_id),
  KEY idx_proj_numb_sub_numb (proj_numb_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;
