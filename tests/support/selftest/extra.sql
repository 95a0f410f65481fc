INSERT INTO st_person (name) VALUES ('วิไล');
