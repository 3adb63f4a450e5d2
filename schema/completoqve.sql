-- QV_ESTADISTICAS: the suite's own database beside every company database.
-- Its configuration table is read by CfgQV and written by GrabaCfgQV (the command
-- time-out "TimeOut", in seconds; 0 means the default of 360).
-- Run by the script runner in collect mode: batches end at "GO" lines, objects used
-- before they are defined are created in a later pass, and running it again on a
-- complete database changes nothing (existing objects report 2714, which is expected,
-- and the rows are only inserted when missing).

-- Program usage per program and user (reads EST_INGRESOS, defined further down).
CREATE VIEW dbo.V_EST_INGRESOS_PROGRAMA
AS
SELECT Programa, Usuario, COUNT(*) AS Ingresos, MAX(Fecha) AS UltimoIngreso
FROM dbo.EST_INGRESOS
GROUP BY Programa, Usuario
GO

CREATE TABLE dbo.TA_CONFIGURACION (
    Clave varchar(100) NOT NULL PRIMARY KEY,
    Valor varchar(1000) NULL,
    ValorAux varchar(255) NULL,
    Grupo varchar(50) NULL,
    PoliticaNegocio bit NOT NULL DEFAULT 0
)
GO

CREATE TABLE dbo.EST_INGRESOS (
    IdIngreso int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    Programa varchar(50) NOT NULL,
    Usuario varchar(50) NULL,
    Equipo varchar(50) NULL,
    Fecha datetime NOT NULL
)
GO

CREATE TABLE dbo.EST_CONSULTAS (
    IdConsulta int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    Tabla varchar(100) NOT NULL,
    Usuario varchar(50) NULL,
    Filtro varchar(500) NULL,
    Filas int NULL,
    Segundos float NULL,
    Fecha datetime NOT NULL
)
GO

-- The lookups most used per table (reads EST_CONSULTAS above).
CREATE VIEW dbo.V_EST_CONSULTAS_TABLA
AS
SELECT Tabla, COUNT(*) AS Consultas, AVG(Segundos) AS SegundosPromedio, MAX(Fecha) AS UltimaConsulta
FROM dbo.EST_CONSULTAS
GROUP BY Tabla
GO

-- The settings of the database group, as the configuration windows list them.
CREATE VIEW dbo.V_TA_CONFIGURACION_BD
AS
SELECT Clave, Valor, ValorAux
FROM dbo.TA_CONFIGURACION
WHERE Grupo = 'BaseDeDatos'
GO

INSERT INTO dbo.TA_CONFIGURACION (Clave, Valor, ValorAux, Grupo, PoliticaNegocio)
SELECT 'TIMEOUT', '360', '', 'BaseDeDatos', 0
WHERE NOT EXISTS (SELECT 1 FROM dbo.TA_CONFIGURACION WHERE Clave = 'TIMEOUT')
GO
