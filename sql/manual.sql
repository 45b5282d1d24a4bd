/* Manual database (TUTORIAL.BD): the pages of the operation manual, by subject.
   The file is created with default character set WIN1252, dialect 3; each statement
   below is run on its own. */

/* The subject may be empty, so the page key is a unique constraint rather than a
   primary key. */
CREATE TABLE TUTORIAL (
  ASSUNTO VARCHAR(60),
  PAGINA INTEGER NOT NULL,
  TEXTO VARCHAR(1000),
  CONSTRAINT UQ_TUTORIAL UNIQUE (ASSUNTO, PAGINA)
);
