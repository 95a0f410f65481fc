-- The version of this database's schema: one row per version reached, the
-- highest is the current one. velmora-admin upgrade adds a row for every
-- numbered script of db/upgrade/ it applies; the program refuses a database
-- whose version differs from its own.
CREATE TABLE IF NOT EXISTS schema_version (
  version         INT          NOT NULL,
  program_version VARCHAR(20)  NULL COMMENT 'the program release that brought the database to this version',
  applied_at      DATETIME     NOT NULL DEFAULT CURRENT_TIMESTAMP,
  note            VARCHAR(255) NULL,
  PRIMARY KEY (version)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;
