-- One staging link and one staged reading for the main database that scripts/run.sh
-- made: the compressor C-12 and its oil temperature (a range of 10 to 100), due since a
-- minute ago, read from the staging table MEDICIONES_EXTERNAS under the id 'C-12'. The
-- next pass of Oxtil registers 95.50 (near the maximum: with an alert row) and empties
-- the staged row. Run it once, with Oxtil closed or its service stopped (the embedded
-- database has one user at a time).
INSERT INTO EQUIPO (ID_EQUIPO, CONCATENA) VALUES (900001, 'Compresor C-12');
INSERT INTO EQU_ACTIV (ID_EQU_ACTIV, DESC_EQU_ACT) VALUES (900001, 'Temperatura del aceite');
INSERT INTO MEDICION (ID_MEDICION, ID_EQU_PLAN_ACT, MED_TIPO, VALOR_MIN, VALOR_MAX)
  VALUES (900001, 900001, 3, 10, 100);
-- 999999999: the staging table; PERIODICIDAD is a duration (one hour).
INSERT INTO LIGA_FUENTE_EXT (ID_FUENTES_EXTERNAS, ID_EQUIPO, ID_EQU_PLAN_ACT, VALOR_ID_EXTERNO, PROXIMA_ACT_FC,
                             PERIODICIDAD, ES_ALERTA_AUTO)
  VALUES (999999999, 900001, 900001, 'C-12', DATEADD(-1 MINUTE TO LOCALTIMESTAMP), '1899-12-30 01:00:00', 1);
INSERT INTO MEDICIONES_EXTERNAS (ID_EQUIPO, ID_EQU_PLAN_ACT, FC_MEDI, MEDI, ID_EXTERNO, TIPO_ORIGEN)
  VALUES (900001, 900001, DATEADD(-5 MINUTE TO LOCALTIMESTAMP), 95.50, 'C-12', 1);
COMMIT;
