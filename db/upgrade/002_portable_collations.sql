-- Version 2: user names, passwords and password hashes use tis620_bin, which
-- MariaDB and MySQL both have, instead of MariaDB's tis620_nopad_bin. The
-- login compares the name it found with the typed one exactly, so trailing
-- blanks still make a different name.
ALTER TABLE user_regist
  MODIFY username VARCHAR(100) COLLATE tis620_bin NULL,
  MODIFY password VARCHAR(255) COLLATE tis620_bin NULL;

ALTER TABLE users
  MODIFY user_password VARCHAR(200) COLLATE tis620_bin NULL COMMENT 'bcrypt hash';

ALTER TABLE df_pwd
  MODIFY df_password VARCHAR(200) COLLATE tis620_bin NULL;
