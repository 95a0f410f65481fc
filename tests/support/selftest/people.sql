-- A small table of our own for the scratch database tests (Thai text in a TIS-620 column).
CREATE TABLE st_person (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  name VARCHAR(100) NOT NULL,
  photo LONGBLOB NULL
) DEFAULT CHARSET=tis620;
-- Explicit keys: on a cluster the server's keys step by the number of nodes.
INSERT INTO st_person (id, name) VALUES (1, 'สมชาย ใจดี'), (2, 'Anong'), (3, 'ประเสริฐ');
