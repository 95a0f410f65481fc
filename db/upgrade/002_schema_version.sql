-- Version 2: the database records its schema version (the first release had no
-- such table; velmora-admin upgrade then records version 2 in it).
CREATE TABLE IF NOT EXISTS schema_version (
  version         INT          NOT NULL,
  program_version VARCHAR(20)  NULL COMMENT 'the program release that brought the database to this version',
  applied_at      DATETIME     NOT NULL DEFAULT CURRENT_TIMESTAMP,
  note            VARCHAR(255) NULL,
  PRIMARY KEY (version)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;
