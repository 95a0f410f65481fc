-- A small table of our own for the scratch database tests (Thai text in a TIS-620 column).
CREATE TABLE st_person (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  name VARCHAR(100) NOT NULL,
  photo LONGBLOB NULL
) DEFAULT CHARSET=tis620;
INSERT INTO st_person (name) VALUES ('สมชาย ใจดี'), ('Anong'), ('ประเสริฐ');
