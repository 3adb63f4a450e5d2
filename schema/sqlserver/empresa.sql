-- The company database for SQL Server: the same tables, views and columns as the
-- embedded database's schema, run by "rmautoimpr PARAMETERS --crear-esquema" on the
-- database the parameters connect to, batch by batch (GO lines). The suite's server
-- compares texts by the database's collation (create the database with a
-- case-insensitive one, as the suite's are: Modern_Spanish_CI_AS or
-- Latin1_General_CI_AS). Only what is missing is created.

-- System configuration, read by key (also the statistics database's own table).
IF OBJECT_ID(N'dbo.TA_CONFIGURACION', N'U') IS NULL
CREATE TABLE dbo.TA_CONFIGURACION (
    Clave varchar(100) NOT NULL PRIMARY KEY,
    Valor varchar(1000),
    ValorAux varchar(255),
    Grupo varchar(50),
    PoliticaNegocio bit NOT NULL DEFAULT 0
)
GO

-- Saved field values of the windows, one row per property; read in id order.
IF OBJECT_ID(N'dbo.TA_CONFIG_FORM', N'U') IS NULL
CREATE TABLE dbo.TA_CONFIG_FORM (
    id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    FORMULARIO varchar(100),
    USUARIO varchar(50),
    TIPOOBJETO varchar(50),
    NOMBRE varchar(50),
    PROPIEDAD varchar(50),
    DATAFIELD varchar(50),
    VALOR varchar(max)
)
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_TA_CONFIG_FORM')
CREATE INDEX IX_TA_CONFIG_FORM ON dbo.TA_CONFIG_FORM (FORMULARIO, USUARIO)
GO

-- Errors recorded by the program.
IF OBJECT_ID(N'dbo.AUX_ERR', N'U') IS NULL
CREATE TABLE dbo.AUX_ERR (
    id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    Proceso varchar(100),
    Fecha datetime,
    Error int,
    Descripcion varchar(250),
    SQL varchar(max),
    PC varchar(100),
    Usuario varchar(50)
)
GO

-- Access log: one row per program start; Ingreso is the text "dd/mm/yy hh:mm".
IF OBJECT_ID(N'dbo.Control_Acceso', N'U') IS NULL
CREATE TABLE dbo.Control_Acceso (
    id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    Maquina varchar(50),
    Usuario varchar(50),
    Formulario varchar(100),
    Tarea varchar(100),
    Ingreso varchar(20),
    NombreUsuario varchar(50)
)
GO

-- Users, menu tasks and the tasks each user has.
IF OBJECT_ID(N'dbo.TA_USUARIOS', N'U') IS NULL
CREATE TABLE dbo.TA_USUARIOS (
    Nombre varchar(50) NOT NULL PRIMARY KEY,
    Administrador smallint NOT NULL DEFAULT 0,
    UNegocio varchar(4),
    verproforma bit NOT NULL DEFAULT 0,
    Grupo varchar(50),
    Clave varchar(50)
)
GO

IF OBJECT_ID(N'dbo.TA_MENU', N'U') IS NULL
CREATE TABLE dbo.TA_MENU (
    Clave varchar(50) NOT NULL PRIMARY KEY,
    Proceso varchar(255),
    Nombre varchar(100)
)
GO

IF OBJECT_ID(N'dbo.TA_TAREAS', N'U') IS NULL
CREATE TABLE dbo.TA_TAREAS (
    USUARIO varchar(50) NOT NULL,
    TAREA varchar(50) NOT NULL,
    PRIMARY KEY (USUARIO, TAREA)
)
GO

-- Cash registers (IdCajas right-aligned in 4 characters).
IF OBJECT_ID(N'dbo.V_TA_Cajas', N'U') IS NULL
CREATE TABLE dbo.V_TA_Cajas (
    IdCajas varchar(4) NOT NULL PRIMARY KEY,
    Descripcion varchar(100)
)
GO

-- Receipt books: CODIGO 'RM' marks remitos books, ObservacionesR the CAI, and per
-- letter L the tax authority's document code CpteDGI<L> and the point of sale L_SUC_DEFAULT.
IF OBJECT_ID(N'dbo.V_TA_CPTE', N'U') IS NULL
CREATE TABLE dbo.V_TA_CPTE (
    id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    CODIGO varchar(4) NOT NULL,
    Descripcion varchar(100),
    LETRAS varchar(10),
    ObservacionesR varchar(255),
    CpteDGIA varchar(3),
    CpteDGIB varchar(3),
    CpteDGIC varchar(3),
    CpteDGIE varchar(3),
    CpteDGIM varchar(3),
    CpteDGIR varchar(3),
    CpteDGIX varchar(3),
    A_SUC_DEFAULT int,
    B_SUC_DEFAULT int,
    C_SUC_DEFAULT int,
    E_SUC_DEFAULT int,
    M_SUC_DEFAULT int,
    R_SUC_DEFAULT int,
    X_SUC_DEFAULT int
)
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_V_TA_CPTE')
CREATE INDEX IX_V_TA_CPTE ON dbo.V_TA_CPTE (CODIGO)
GO

-- Issued documents: IDCOMPROBANTE = point of sale (4) + number (8) + letter (1).
IF OBJECT_ID(N'dbo.V_MV_CPTE', N'U') IS NULL
CREATE TABLE dbo.V_MV_CPTE (
    id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    TC varchar(4) NOT NULL,
    IDCOMPROBANTE varchar(13) NOT NULL,
    FECHA datetime,
    Cuenta varchar(20),
    Importe money,
    Observaciones varchar(255)
)
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_V_MV_CPTE')
CREATE INDEX IX_V_MV_CPTE ON dbo.V_MV_CPTE (TC, IDCOMPROBANTE)
GO

-- The month's documents of a type, for the remitos export's question per book.
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_V_MV_CPTE_TC_FECHA')
CREATE INDEX IX_V_MV_CPTE_TC_FECHA ON dbo.V_MV_CPTE (TC, FECHA)
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_V_MV_CPTE_SUCURSAL')
CREATE INDEX IX_V_MV_CPTE_SUCURSAL ON dbo.V_MV_CPTE (TC, FECHA, IDCOMPROBANTE)
GO

-- Purchases VAT book, one row per purchase voucher.
IF OBJECT_ID(N'dbo.LIBROIVACOMPRAS', N'U') IS NULL
CREATE TABLE dbo.LIBROIVACOMPRAS (
    id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    Fecha datetime,
    Numero varchar(8),
    Sucursal varchar(5),
    TC varchar(5),
    Letra varchar(1),
    Cuenta varchar(20),
    cabcuit varchar(20),
    cabnombre varchar(100),
    CABCONDIVA varchar(4),
    Liva_Total money,
    LIVA_ImpNetoNGrav money,
    LIVA_ImpNetoGrav money,
    Liva_Exento money,
    Liva_Ret_Perc money,
    Liva_Ret_Ganancias money,
    Liva_Ret_IBtos money,
    Liva_ImpIva money,
    liva_aliciva float,
    Liva_ImpIva2 money,
    liva_aliciva2 float,
    Liva_ImpIva3 money,
    liva_aliciva3 float,
    Liva_ImpIva4 money,
    liva_aliciva4 float
)
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_LIBROIVACOMPRAS')
CREATE INDEX IX_LIBROIVACOMPRAS ON dbo.LIBROIVACOMPRAS (Fecha)
GO

-- Document types (CUIT, CUIL, DNI ...).
IF OBJECT_ID(N'dbo.TA_TIPODOCUMENTO', N'U') IS NULL
CREATE TABLE dbo.TA_TIPODOCUMENTO (
    Codigo varchar(4) NOT NULL PRIMARY KEY,
    Descripcion varchar(50)
)
GO

-- Articles: identifiers and barcodes right-aligned in 25 characters.
IF OBJECT_ID(N'dbo.V_MA_ARTICULOS', N'U') IS NULL
CREATE TABLE dbo.V_MA_ARTICULOS (
    IDARTICULO varchar(25) NOT NULL PRIMARY KEY,
    Descripcion varchar(100),
    codigobarra varchar(25),
    CODIGOBARRADUN varchar(25),
    CODIGOBARRA1 varchar(25),
    CODIGOBARRA2 varchar(25),
    CODIGOBARRA3 varchar(25),
    CODIGOBARRA4 varchar(25),
    IdUnidad varchar(4),
    UD_TTE varchar(4),
    UMCB1 varchar(4),
    UMCB2 varchar(4),
    UMCB3 varchar(4),
    UMCB4 varchar(4),
    UsaSerie bit NOT NULL DEFAULT 0,
    UsaLote bit NOT NULL DEFAULT 0,
    Exento bit NOT NULL DEFAULT 0,
    Suspendido bit NOT NULL DEFAULT 0,
    IdFamilia varchar(20),
    IdRubro varchar(20),
    PUNTOPEDIDO float,
    Stock float,
    PRECIO1 money,
    PRECIO2 money,
    PRECIO3 money,
    PRECIO4 money,
    PRECIO5 money,
    PRECIO6 money,
    PRECIO7 money,
    PRECIO8 money,
    FECHAHORA_GRABACION datetime,
    FECHAHORA_MODIFICACION datetime
)
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_V_MA_ARTICULOS_CB')
CREATE INDEX IX_V_MA_ARTICULOS_CB ON dbo.V_MA_ARTICULOS (codigobarra)
GO

IF OBJECT_ID(N'dbo.STK_MA_ARTICULOS', N'V') IS NULL
EXEC('CREATE VIEW dbo.STK_MA_ARTICULOS AS SELECT * FROM dbo.V_MA_ARTICULOS')
GO

IF OBJECT_ID(N'dbo.VT_MA_ARTICULOS', N'V') IS NULL
EXEC('CREATE VIEW dbo.VT_MA_ARTICULOS AS SELECT * FROM dbo.V_MA_ARTICULOS')
GO

-- Stock shortages reported from the article lookup.
IF OBJECT_ID(N'dbo.V_MV_FALTANTES', N'U') IS NULL
CREATE TABLE dbo.V_MV_FALTANTES (
    id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    FechaHora datetime,
    IdArticulo varchar(25),
    Descripcion varchar(100),
    Usuario varchar(50)
)
GO

-- Tables of the standard lookups.
IF OBJECT_ID(N'dbo.VT_CLIENTES', N'U') IS NULL
CREATE TABLE dbo.VT_CLIENTES (
    CODIGO varchar(10) NOT NULL PRIMARY KEY,
    RAZON_SOCIAL varchar(100),
    CONTACTO varchar(100),
    Dada_De_Baja bit NOT NULL DEFAULT 0
)
GO

IF OBJECT_ID(N'dbo.VT_PROVEEDORES', N'U') IS NULL
CREATE TABLE dbo.VT_PROVEEDORES (
    CODIGO varchar(10) NOT NULL PRIMARY KEY,
    RAZON_SOCIAL varchar(100),
    Dada_De_Baja bit NOT NULL DEFAULT 0
)
GO

IF OBJECT_ID(N'dbo.MA_CONTACTOS', N'U') IS NULL
CREATE TABLE dbo.MA_CONTACTOS (
    id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    Nombre_y_Apellido varchar(100),
    Domicilio varchar(100),
    Localidad varchar(50),
    Telefono varchar(50)
)
GO

IF OBJECT_ID(N'dbo.V_TA_VENDEDORES', N'U') IS NULL
CREATE TABLE dbo.V_TA_VENDEDORES (
    IDVENDEDOR varchar(10) NOT NULL PRIMARY KEY,
    NOMBRE varchar(100)
)
GO

IF OBJECT_ID(N'dbo.V_TA_TECNICOS', N'U') IS NULL
CREATE TABLE dbo.V_TA_TECNICOS (
    IDTECNICO varchar(10) NOT NULL PRIMARY KEY,
    NOMBRE varchar(100)
)
GO

IF OBJECT_ID(N'dbo.V_MA_MANTENIMIENTOS', N'U') IS NULL
CREATE TABLE dbo.V_MA_MANTENIMIENTOS (
    CODIGO varchar(10) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(100)
)
GO

IF OBJECT_ID(N'dbo.V_TA_Tareas', N'U') IS NULL
CREATE TABLE dbo.V_TA_Tareas (
    IdTarea varchar(10) NOT NULL PRIMARY KEY,
    Descripcion varchar(100)
)
GO

IF OBJECT_ID(N'dbo.V_TA_UnidadNegocio', N'U') IS NULL
CREATE TABLE dbo.V_TA_UnidadNegocio (
    Codigo varchar(4) NOT NULL PRIMARY KEY,
    Descripcion varchar(100)
)
GO

IF OBJECT_ID(N'dbo.V_TA_DEPOSITO', N'U') IS NULL
CREATE TABLE dbo.V_TA_DEPOSITO (
    IdDeposito varchar(10) NOT NULL PRIMARY KEY,
    Descripcion varchar(100)
)
GO

IF OBJECT_ID(N'dbo.V_TA_FAMILIAS', N'U') IS NULL
CREATE TABLE dbo.V_TA_FAMILIAS (
    IdFamilia varchar(20) NOT NULL PRIMARY KEY,
    Descripcion varchar(100)
)
GO

IF OBJECT_ID(N'dbo.V_TA_RUBROS', N'U') IS NULL
CREATE TABLE dbo.V_TA_RUBROS (
    IdRubro varchar(20) NOT NULL PRIMARY KEY,
    Descripcion varchar(100)
)
GO

IF OBJECT_ID(N'dbo.V_TA_UNIDAD', N'U') IS NULL
CREATE TABLE dbo.V_TA_UNIDAD (
    IdUnidad varchar(4) NOT NULL PRIMARY KEY,
    Descripcion varchar(100)
)
GO

IF OBJECT_ID(N'dbo.MA_POSICIONES', N'U') IS NULL
CREATE TABLE dbo.MA_POSICIONES (
    IDPOSICION varchar(20) NOT NULL PRIMARY KEY,
    Descripcion varchar(100)
)
GO

IF OBJECT_ID(N'dbo.TA_CCOSTO', N'U') IS NULL
CREATE TABLE dbo.TA_CCOSTO (
    CODIGO varchar(20) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(100)
)
GO

-- Accounting.
IF OBJECT_ID(N'dbo.MA_CUENTAS', N'U') IS NULL
CREATE TABLE dbo.MA_CUENTAS (
    CODIGO varchar(20) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(100)
)
GO

IF OBJECT_ID(N'dbo.MA_CUENTAS_USUARIOS', N'U') IS NULL
CREATE TABLE dbo.MA_CUENTAS_USUARIOS (
    Cuenta varchar(20) NOT NULL,
    GrupoUser varchar(50) NOT NULL,
    PRIMARY KEY (Cuenta, GrupoUser)
)
GO

IF OBJECT_ID(N'dbo.MA_CUENTAS_SALDOS', N'U') IS NULL
CREATE TABLE dbo.MA_CUENTAS_SALDOS (
    Cuenta varchar(20) NOT NULL PRIMARY KEY,
    Saldo money
)
GO

IF OBJECT_ID(N'dbo.MV_ASIENTOS', N'U') IS NULL
CREATE TABLE dbo.MV_ASIENTOS (
    id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    Fecha datetime,
    Cuenta varchar(20),
    Detalle varchar(255),
    Debe money,
    Haber money
)
GO

IF OBJECT_ID(N'dbo.AC_CUENTASDIARIO', N'U') IS NULL
CREATE TABLE dbo.AC_CUENTASDIARIO (
    id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    Fecha datetime,
    Cuenta varchar(20),
    Descripcion varchar(100),
    Importe money
)
GO

IF OBJECT_ID(N'dbo.AC_CUENTASDIARIO_CCOSTO', N'U') IS NULL
CREATE TABLE dbo.AC_CUENTASDIARIO_CCOSTO (
    id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    Fecha datetime,
    Cuenta varchar(20),
    CCosto varchar(20),
    Importe money
)
GO

IF OBJECT_ID(N'dbo.AC_VentasFormTStock', N'U') IS NULL
CREATE TABLE dbo.AC_VentasFormTStock (
    id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    IdArticulo varchar(25),
    Cantidad float
)
GO

-- Filtered counterparts for users who are not administrators.
IF OBJECT_ID(N'dbo.SS_MA_CUENTAS', N'V') IS NULL
EXEC('CREATE VIEW dbo.SS_MA_CUENTAS AS SELECT * FROM dbo.MA_CUENTAS')
GO

IF OBJECT_ID(N'dbo.SS_V_TA_DEPOSITO', N'V') IS NULL
EXEC('CREATE VIEW dbo.SS_V_TA_DEPOSITO AS SELECT * FROM dbo.V_TA_DEPOSITO')
GO

IF OBJECT_ID(N'dbo.SS_MV_ASIENTOS', N'V') IS NULL
EXEC('CREATE VIEW dbo.SS_MV_ASIENTOS AS SELECT * FROM dbo.MV_ASIENTOS')
GO

IF OBJECT_ID(N'dbo.SS_V_TA_FAMILIAS', N'V') IS NULL
EXEC('CREATE VIEW dbo.SS_V_TA_FAMILIAS AS SELECT * FROM dbo.V_TA_FAMILIAS')
GO

IF OBJECT_ID(N'dbo.SS_V_TA_CAJAS', N'V') IS NULL
EXEC('CREATE VIEW dbo.SS_V_TA_CAJAS AS SELECT * FROM dbo.V_TA_Cajas')
GO

IF OBJECT_ID(N'dbo.SS_AC_CUENTASDIARIO', N'V') IS NULL
EXEC('CREATE VIEW dbo.SS_AC_CUENTASDIARIO AS SELECT * FROM dbo.AC_CUENTASDIARIO')
GO

IF OBJECT_ID(N'dbo.SS_AC_CUENTAS_DIARIO_CCOSTO', N'V') IS NULL
EXEC('CREATE VIEW dbo.SS_AC_CUENTAS_DIARIO_CCOSTO AS SELECT * FROM dbo.AC_CUENTASDIARIO_CCOSTO')
GO
