-- The files of db/schema/ make a database of this schema version: the number
-- of the last script in db/upgrade/. Raise it together with every new script.
INSERT INTO schema_version (version, note) VALUES (7, 'created from db/schema');
