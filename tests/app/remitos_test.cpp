// The remitos information file, written through the main window on a real SQLite
// database: year, month and folder as the user gives them, then the toolbar's save.
#include <gtest/gtest.h>
#include <ostream>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#include "ado/connection.h"
#include "ado/recordset.h"
#include "ado/registro_sentencias.h"
#include "app/frm_rm_auto_impr.h"
#include "base/archivos.h"
#include "companion/zorvkit.h"
#include "session/sesion.h"
#include "tests/common/base_prueba.h"
#include "tests/common/teclado.h"
#include "ui/lista_desplegable.h"
#include "ui/operador_guionado.h"

namespace {

ui::OperadorGuionado& guion() { return static_cast<ui::OperadorGuionado&>(ui::operador()); }

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Members are built in declaration order: the database from remitos.sql first, then the folder
// path, then the window. The database therefore exists before the window does.
class Remitos : public ::testing::Test {
  protected:
    // The end-of-program hook is replaced with one that does nothing, and the output folder is
    // made under the database's own folder.
    void SetUp() override {
        InstalarFinDelPrograma([](int) {});
        carpeta = base.carpeta() + QStringLiteral("/salida");
        QDir().mkpath(carpeta);
    }
    // Loads the window connected to the test database (the start-up of the program).
    void cargar(const QString& usuario = QStringLiteral("ana")) {
        // The parameter string is what Form_Load reads to connect. Messages from loading are
        // cleared, so later checks see only the export's messages. The ASSERT inside this helper
        // only leaves the helper, not the test.
        gSesion().LineaDeComandos = QStringLiteral("@server=sqlite;@dbname=") + base.ruta() +
                                    QStringLiteral(";@usuario=") + usuario + QStringLiteral(";@Password=x;");
        v.Form_Load();
        ASSERT_FALSE(gSesion().Terminado);
        guion().llamadas.clear();
    }
    // Year, then month, then folder, in the order a user fills them, and then the toolbar's save
    // in upper case.
    void exportar(const QString& anio, int mes, const QString& destino) {
        v.Campo(QStringLiteral("AÑO"))->setText(anio);
        v.cmbCuatrimestre->setListIndex(mes);
        v.Campo(QStringLiteral("Carpeta"))->setText(destino);
        v.Ferrobar1_ButtonClick(QStringLiteral("GRABAR"));
    }
    // Counts rows through a connection of its own on the test database, apart from the window's
    // connection.
    long filas(const char* tabla) const {
        ado::Connection cn;
        cn.Open(base.cadena());
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabla), cn);
        return rs.Fields(0).Value().toLong();
    }
    // The files of the output folder, hidden ones (temporary files) included.
    QStringList archivos() const { return QDir(carpeta).entryList(QDir::Files | QDir::Hidden); }
    // Title and text of the last message joined by ": ", or an empty string when no message was
    // shown.
    QString ultimoMensaje() const {
        const auto m = guion().mensajes();
        return m.isEmpty() ? QString() : m.last().titulo + QStringLiteral(": ") + m.last().texto;
    }

    prueba::BaseDePrueba base{{"remitos.sql"}};
    QString carpeta;
    FrmRmAutoImpr v;
};

TEST_F(Remitos, marzo_una_linea_por_libro_con_el_ultimo_remito_del_periodo) {
    cargar();
    // Statement recording starts after the window is loaded and before the export runs.
    ado::RegistroSentencias::Iniciar();
    exportar(QStringLiteral("2015"), 3, carpeta);
    // The success message ends with the folder and a blank, and is shown with style 32.
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("Aviso al operador!!!: Se han generado satisfactoriamente los archivos en : ") + carpeta +
                  QStringLiteral(" "));
    EXPECT_EQ(guion().mensajes().last().estilo, 32);
    // Both books of point of sale 1 get its last number; 26 lies after midnight of the
    // last day and is left out; point of sale 5 has nothing in March.
    EXPECT_EQ(leer(carpeta + QStringLiteral("/REMITOS_MAR_2015.txt")),
              QByteArray("30123456781\r\n03/2015\r\n11111111111111 1 91 25\r\n22222222222222 1 91 25\r\n"));
    const QStringList sentencias = ado::RegistroSentencias::Sentencias();
    // Books are those of code RM with a non-empty CAI. Each book's remitos are matched by a point
    // of sale padded to four digits and an R as the 13th character, and ordered descending so the
    // first row has the last number.
    EXPECT_TRUE(
        sentencias.contains(QStringLiteral("SELECT * FROM V_TA_CPTE WHERE CODIGO='RM' AND ObservacionesR<>''")));
    EXPECT_TRUE(sentencias.contains(QStringLiteral(
        "SELECT * FROM V_MV_CPTE WHERE TC='RM' AND SUBSTRING(IDCOMPROBANTE,13,1)='R' AND SUBSTRING(IDCOMPROBANTE,1,4)='0001' "
        "AND  (FECHA >= '01/03/2015' AND FECHA <= '31/03/2015') order by IDCOMPROBANTE DESC")));
    EXPECT_FALSE(ZkAvance().Abierto());
}

TEST_F(Remitos, el_avance_cuenta_los_libros) {
    cargar();
    exportar(QStringLiteral("2015"), 3, carpeta);
    // the last book shown, with its place among the books the query returned
    EXPECT_EQ(ZkAvance().Texto().toStdString(), "CAI 33333333333333 (3 de 3)");
}

// A year with a trailing blank keeps the blank in the file name, while the file's second line
// reads "12/2014".
TEST_F(Remitos, diciembre_con_anio_con_blanco_final_conserva_el_blanco_en_el_nombre) {
    cargar();
    exportar(QStringLiteral("2014 "), 12, carpeta);
    EXPECT_EQ(leer(carpeta + QStringLiteral("/REMITOS_DIC_2014 .txt")),
              QByteArray("30123456781\r\n12/2014\r\n11111111111111 1 91 10\r\n22222222222222 1 91 10\r\n"));
}

TEST_F(Remitos, un_archivo_existente_se_reemplaza) {
    cargar();
    base::EscribirLinea(carpeta + QStringLiteral("/REMITOS_MAR_2015.txt"), QStringLiteral("viejo"), false);
    // A folder given with a trailing slash leads to the same path, and the old content is
    // replaced, not appended to.
    exportar(QStringLiteral("2015"), 3, carpeta + QStringLiteral("/"));
    EXPECT_TRUE(leer(carpeta + QStringLiteral("/REMITOS_MAR_2015.txt")).startsWith("30123456781\r\n03/2015\r\n"));
}

// A month with no remitos ends with a message and leaves no file.
TEST_F(Remitos, mes_sin_remitos_avisa_y_no_deja_archivo) {
    cargar();
    exportar(QStringLiteral("2015"), 6, carpeta);
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Aviso al Operador: No se encontraron registros para procesar!"));
    EXPECT_FALSE(QFile::exists(carpeta + QStringLiteral("/REMITOS_JUN_2015.txt")));
}

struct CasoValidacion {
    const char* nombre;
    const char* anio;
    // With -1 the list index is never set, so no month is chosen at all.
    int mes;  // -1: no month chosen
    const char* carpeta;
    const char* mensaje;
};

void PrintTo(const CasoValidacion& c, std::ostream* os) { *os << c.nombre; }

class Validaciones : public Remitos, public ::testing::WithParamInterface<CasoValidacion> {};

TEST_P(Validaciones, cada_validacion_avisa_y_no_escribe_nada) {
    cargar();
    const auto& c = GetParam();
    // The year is set both before and after the month. Choosing a month reads the year, and the
    // second setting leaves the case's year in the field when the save runs.
    v.Campo(QStringLiteral("AÑO"))->setText(QString::fromUtf8(c.anio));
    if (c.mes >= 0) v.cmbCuatrimestre->setListIndex(c.mes);
    v.Campo(QStringLiteral("AÑO"))->setText(QString::fromUtf8(c.anio));  // typed after the month
    v.Campo(QStringLiteral("Carpeta"))->setText(QString::fromUtf8(c.carpeta).replace(QStringLiteral("<c>"), carpeta));
    // Messages from choosing the month are cleared, so exactly one message must come from the
    // save.
    guion().llamadas.clear();
    v.Ferrobar1_ButtonClick(QStringLiteral("GRABAR"));
    ASSERT_EQ(guion().mensajes().size(), 1);
    EXPECT_EQ(ultimoMensaje(), QString::fromUtf8(c.mensaje));
    EXPECT_TRUE(QDir(carpeta).entryList(QDir::Files).isEmpty());
}

// No month chosen and the prompt chosen give different messages. A folder of only blanks counts as
// no folder.
INSTANTIATE_TEST_SUITE_P(
    Remitos, Validaciones,
    ::testing::Values(
        CasoValidacion{"sin_mes_elegido", "2015", -1, "<c>",
                       "AVISO AL OPERADOR: Debe seleccionar un cuatrimestre a informar!!! "},
        CasoValidacion{"sin_anio", "", 3, "<c>",
                       "AVISO AL OPERADOR: Debe seleccionar el Año del cuatrimestre a informar!!! "},
        CasoValidacion{"anio_1899", "1899", 3, "<c>", "AVISO AL OPERADOR: Debe informar un AÑO VALIDO!!! "},
        CasoValidacion{"anio_con_sql_puesto_por_codigo", "2015'); DELETE FROM V_MV_CPTE; --", 3, "<c>",
                       "AVISO AL OPERADOR: Debe informar un AÑO VALIDO!!! "},
        CasoValidacion{"seleccione_un_mes", "2015", 0, "<c>", "Aviso al Operador: Seleccione un Mes para continuar"},
        CasoValidacion{"carpeta_en_blanco", "2015", 3, "   ",
                       "Aviso al Operador: Debe seleccionar la carpeta destino!"}),
    [](const ::testing::TestParamInfo<CasoValidacion>& i) { return std::string(i.param.nombre); });

// Without a CUIT setting, the export warns, writes nothing and closes the progress window.
TEST_F(Remitos, sin_cuit_avisa_y_no_escribe_archivo) {
    base.Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = 'CUIT';"));
    cargar();
    exportar(QStringLiteral("2015"), 3, carpeta);
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("Aviso al Operador: Debe informar el CUIT en la ocnfiguración general del sistema!"));
    EXPECT_TRUE(QDir(carpeta).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(ZkAvance().Abierto());
}

TEST_F(Remitos, sin_talonarios_avisa) {
    base.Ejecutar(QStringLiteral("DELETE FROM V_TA_CPTE;"));
    cargar();
    exportar(QStringLiteral("2015"), 3, carpeta);
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("Aviso al Operador: No existe ningún talonario para remitos dado de alta!"));
    EXPECT_FALSE(ZkAvance().Abierto());
}

// The message names the full path of the file that could not be written. No file is left, and no
// success message is shown.
TEST_F(Remitos, carpeta_inexistente_no_informa_exito_ni_deja_archivo) {
    cargar();
    const QString inexistente = carpeta + QStringLiteral("/no/existe");
    exportar(QStringLiteral("2015"), 3, inexistente);
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Aviso al Operador: No se pudo grabar el archivo ") + inexistente +
                                   QStringLiteral("/REMITOS_MAR_2015.txt. Verifique que la carpeta exista y que tenga "
                                                  "permiso de escritura."));
    EXPECT_FALSE(QFile::exists(inexistente + QStringLiteral("/REMITOS_MAR_2015.txt")));
    EXPECT_FALSE(ZkAvance().Abierto());
}

TEST_F(Remitos, archivo_de_solo_lectura_no_informa_exito_y_queda_como_estaba) {
    // Skipped as root, because root can write read-only files.
    if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
    cargar();
    const QString ruta = carpeta + QStringLiteral("/REMITOS_MAR_2015.txt");
    base::EscribirLinea(ruta, QStringLiteral("viejo"), false);
    QFile::setPermissions(ruta, QFileDevice::ReadOwner);
    exportar(QStringLiteral("2015"), 3, carpeta);
    EXPECT_TRUE(ultimoMensaje().startsWith(QStringLiteral("Aviso al Operador: No se pudo grabar el archivo ")));
    EXPECT_EQ(leer(ruta), QByteArray("viejo\r\n"));
}

// With the books' table dropped, the query fails and the error dialog is answered with vbAbort.
// The dialog's title ends with the method's name, and no file is written.
TEST_F(Remitos, base_sin_tabla_de_talonarios_termina_con_el_dialogo_de_error) {
    base.Ejecutar(QStringLiteral("DROP TABLE V_TA_CPTE;"));
    cargar();
    guion().respuestaPorDefecto = ui::vbAbort;
    exportar(QStringLiteral("2015"), 3, carpeta);
    const auto m = guion().mensajes();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_TRUE(m.last().titulo.endsWith(QStringLiteral(" - ActualizarDatos Aviso al operador!!! ")))
        << m.last().titulo.toStdString();
    EXPECT_TRUE(QDir(carpeta).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(ZkAvance().Abierto());
}

// ---------------------------------------------------------------------------------------
// Nothing injected: hostile values from every source end up inside literals.

// The statement without its literals ('...' with '' inside).
QString fueraDeLiterales(const QString& sentencia) {
    // Toggles at each apostrophe, so a doubled '' inside a literal toggles twice and stays inside.
    // For example "a 'x''y' b" gives "a  b", with both blanks kept.
    QString r;
    bool dentro = false;
    for (QChar c : sentencia) {
        if (c == QLatin1Char('\''))
            dentro = !dentro;
        else if (!dentro)
            r += c;
    }
    return r;
}

struct CasoInyeccion {
    const char* nombre;
    const char* antes;       // SQLite run on the database before the window loads
    const char* usuario;     // the user of the parameter string
    // A null value leaves the year as the window loaded it from its saved settings.
    const char* anio;        // typed key by key into the year field; null: as loaded
    const char* subcarpeta;  // folder under the output folder ("" the folder itself)
    const char* fragmento;   // text some recorded statement holds ("" none asserted)
    const char* archivo;     // the file's bytes ("" no file); null: not compared
};

void PrintTo(const CasoInyeccion& c, std::ostream* os) { *os << c.nombre; }

class Inyeccion : public Remitos, public ::testing::WithParamInterface<CasoInyeccion> {};

TEST_P(Inyeccion, los_valores_quedan_entre_comillas_y_las_tablas_conservan_sus_filas) {
    const CasoInyeccion& c = GetParam();
    if (*c.antes) base.Ejecutar(QString::fromUtf8(c.antes));
    // Rows are counted before anything runs, so the checks after the save can show that no table
    // lost or gained rows.
    const long documentos = filas("V_MV_CPTE"), talonarios = filas("V_TA_CPTE"), ajustes = filas("TA_CONFIGURACION");
    // Recording starts before loading, so the statements that use the user's name while loading
    // are checked as well.
    ado::RegistroSentencias::Iniciar();
    cargar(QString::fromUtf8(c.usuario));
    const QString destino =
        carpeta + (*c.subcarpeta ? QStringLiteral("/") + QString::fromUtf8(c.subcarpeta) : QString());
    QDir().mkpath(destino);
    // Typed key by key, so the field's filter applies exactly as it does for a user.
    if (c.anio) prueba::Teclear(v.Campo(QStringLiteral("AÑO")), QString::fromUtf8(c.anio));
    // Index 3 is chosen only when the window did not already load March.
    if (v.cmbCuatrimestre->ListIndex() != 3) v.cmbCuatrimestre->setListIndex(3);
    v.Campo(QStringLiteral("Carpeta"))->setText(destino);
    v.Ferrobar1_ButtonClick(QStringLiteral("GRABAR"));

    // Every recorded statement must be free of DELETE and 1=1 once its literals are removed, and
    // the year field must never hold an apostrophe.
    EXPECT_FALSE(v.Campo(QStringLiteral("AÑO"))->text().contains(QLatin1Char('\'')));
    const QStringList sentencias = ado::RegistroSentencias::Sentencias();
    for (const QString& s : sentencias) {
        const QString fuera = fueraDeLiterales(s);
        EXPECT_FALSE(fuera.contains(QStringLiteral("DELETE"), Qt::CaseInsensitive)) << s.toStdString();
        EXPECT_FALSE(fuera.contains(QStringLiteral("1=1"))) << s.toStdString();
    }
    if (*c.fragmento) {
        EXPECT_TRUE(sentencias.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.fragmento)))
            << sentencias.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(filas("V_MV_CPTE"), documentos);
    EXPECT_EQ(filas("V_TA_CPTE"), talonarios);
    EXPECT_EQ(filas("TA_CONFIGURACION"), ajustes);
    if (c.archivo) {
        QStringList hechos = QDir(destino).entryList(QDir::Files | QDir::Hidden);
        // The check's report beside the file (a CUIT written as given fails its check digit).
        hechos.removeIf([](const QString& n) { return n.endsWith(QLatin1String(".VERIFICACION.TXT")); });
        if (*c.archivo) {
            ASSERT_EQ(hechos, QStringList{QStringLiteral("REMITOS_MAR_2015.txt")}) << ultimoMensaje().toStdString();
            EXPECT_EQ(leer(destino + QStringLiteral("/REMITOS_MAR_2015.txt")), QByteArray(c.archivo));
        } else {
            EXPECT_TRUE(hechos.isEmpty()) << hechos.join(QLatin1Char(' ')).toStdString();
        }
    }
}

// The March file of the unchanged database: the same bytes the first March test expects.
const char* kMarzo = "30123456781\r\n03/2015\r\n11111111111111 1 91 25\r\n22222222222222 1 91 25\r\n";

// A point of sale or CUIT that carries SQL stops the export with no file. A year restored from the
// saved settings with SQL leaves no file either. A user with SQL is written as a literal with
// doubled apostrophes. A folder name with SQL still gets the normal March file.
INSTANTIATE_TEST_SUITE_P(
    Remitos, Inyeccion,
    ::testing::Values(
        CasoInyeccion{"punto_de_venta_que_borra_documentos",
                      "UPDATE V_TA_CPTE SET R_SUC_DEFAULT = 'x''; DELETE FROM V_MV_CPTE; --' "
                      "WHERE ObservacionesR = '11111111111111';",
                      "ana", "2015", "", "", ""},  // not a number: refused before any query with it
        CasoInyeccion{
            "punto_de_venta_que_amplia_la_consulta",
            "UPDATE V_TA_CPTE SET R_SUC_DEFAULT = 'x'' OR 1=1 OR ''' WHERE ObservacionesR = '11111111111111';", "ana",
            "2015", "", "", ""},
        CasoInyeccion{"anio_tecleado_con_sql", "", "ana", "2015'); DELETE FROM V_MV_CPTE; --", "", "", nullptr},
        CasoInyeccion{
            "anio_restaurado_con_sql",
            "INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES "
            "('FrmRmAutoImpr','ana','TextBox','Txtfields','Text','AÑO','2015''); DELETE FROM V_MV_CPTE; --');",
            "ana", nullptr, "", "", ""},
        CasoInyeccion{"cuit_con_sql",
                      "UPDATE TA_CONFIGURACION SET Valor = '30''; DELETE FROM V_MV_CPTE; --' WHERE Clave = 'CUIT';",
                      "ana", "2015", "", "", ""},  // an apostrophe in the CUIT is refused
        CasoInyeccion{"usuario_con_sql", "", "ana' OR '1'='1", "2015", "", "where Nombre = 'ana'' OR ''1''''1'",
                      kMarzo},
        CasoInyeccion{"carpeta_con_sql", "", "ana", "2015", "x'; DELETE FROM V_MV_CPTE; --", "", kMarzo}),
    [](const ::testing::TestParamInfo<CasoInyeccion>& i) { return std::string(i.param.nombre); });

// ---------------------------------------------------------------------------------------
// Values that would break the file's lines stop the export before anything is written.

struct CasoControl {
    const char* nombre;
    // SQLite run on the database before the window loads.
    const char* antes;
    const char* mensaje;
};

void PrintTo(const CasoControl& c, std::ostream* os) { *os << c.nombre; }

class CaracteresDeControl : public Remitos, public ::testing::WithParamInterface<CasoControl> {};

// ActualizarDatos is called directly to get its result. The old file must keep its bytes, and it
// must be the only file in the folder, hidden ones included.
TEST_P(CaracteresDeControl, detienen_la_exportacion_y_el_archivo_anterior_queda) {
    base.Ejecutar(QString::fromUtf8(GetParam().antes));
    cargar();
    const QString ruta = carpeta + QStringLiteral("/REMITOS_MAR_2015.txt");
    base::EscribirLinea(ruta, QStringLiteral("viejo"), false);
    v.Campo(QStringLiteral("AÑO"))->setText(QStringLiteral("2015"));
    v.cmbCuatrimestre->setListIndex(3);
    v.Campo(QStringLiteral("Carpeta"))->setText(carpeta);
    EXPECT_EQ(v.ActualizarDatos(), base::Resultado::Rechazado);
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Aviso al Operador: ") + QString::fromUtf8(GetParam().mensaje));
    EXPECT_EQ(leer(ruta), QByteArray("viejo\r\n"));
    EXPECT_EQ(archivos(), QStringList{QStringLiteral("REMITOS_MAR_2015.txt")});
    EXPECT_FALSE(ZkAvance().Abierto());
}

const char* kCuitConControl =
    "El CUIT de la configuración general del sistema contiene un salto de línea u otro carácter de control. "
    "Corríjalo antes de generar el archivo.";

// A CR, LF or tab, at the end or inside, stops the export. In the message each control character
// of the CAI shows as "?", so CR LF gives two.
INSTANTIATE_TEST_SUITE_P(
    Remitos, CaracteresDeControl,
    ::testing::Values(
        CasoControl{"cuit_con_salto_de_linea",
                    "UPDATE TA_CONFIGURACION SET Valor = '30-12345678-9' || char(10) || '99' WHERE Clave = 'CUIT';",
                    kCuitConControl},
        CasoControl{"cuit_con_retorno_de_carro_al_final",
                    "UPDATE TA_CONFIGURACION SET Valor = '30-12345678-9' || char(13) WHERE Clave = 'CUIT';",
                    kCuitConControl},
        CasoControl{
            "cai_con_salto_de_linea",
            "UPDATE V_TA_CPTE SET ObservacionesR = '2222222' || char(13) || char(10) || '2222222' "
            "WHERE ObservacionesR = '22222222222222';",
            "El CAI \"2222222??2222222\" del talonario de remitos del punto de venta 1 contiene un salto de línea u "
            "otro carácter de control. Corríjalo en la definición del talonario antes de generar el archivo."},
        CasoControl{
            "cai_con_tabulador",
            "UPDATE V_TA_CPTE SET ObservacionesR = '1111111' || char(9) || '1111111' "
            "WHERE ObservacionesR = '11111111111111';",
            "El CAI \"1111111?1111111\" del talonario de remitos del punto de venta 1 contiene un salto de línea u "
            "otro carácter de control. Corríjalo en la definición del talonario antes de generar el archivo."}),
    [](const ::testing::TestParamInfo<CasoControl>& i) { return std::string(i.param.nombre); });

// ---------------------------------------------------------------------------------------
// A run that fails after its first lines leaves the old file byte for byte and no
// temporary file. Write failures are real: the process may not write files beyond a
// size (RLIMIT_FSIZE), so the kernel refuses the write that passes it.

class LimiteDeArchivos {
  public:
    // Lowers the soft file-size limit for as long as the object lives, and ignores SIGXFSZ so that
    // a write past the limit fails with an error instead of ending the process. The destructor
    // restores the earlier limit and the earlier handler.
    explicit LimiteDeArchivos(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &antes_);
        senial_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = antes_;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteDeArchivos() {
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, senial_);
    }
    // Not copyable, so the earlier limit and handler are restored only once.
    LimiteDeArchivos(const LimiteDeArchivos&) = delete;
    LimiteDeArchivos& operator=(const LimiteDeArchivos&) = delete;

  private:
    rlimit antes_{};
    void (*senial_)(int) = nullptr;
};

struct CasoFalla {
    const char* nombre;
    bool muchosLibros;  // tests/fixtures/remitos_muchos_libros.sql, June 2015
    const char* antes;  // SQLite run on the database after the window loads
    rlim_t limite;      // bytes a file may reach during the export (0: no limit)
    base::Resultado resultado;
    // The start of the last message; an empty string matches any message.
    const char* mensaje;  // the start of the last message
};

void PrintTo(const CasoFalla& c, std::ostream* os) { *os << c.nombre; }

class FallaAMitad : public Remitos, public ::testing::WithParamInterface<CasoFalla> {};

// The old file has two lines written before the export, so the check can tell whether it was kept
// byte for byte.
TEST_P(FallaAMitad, el_archivo_anterior_queda_byte_por_byte_y_no_quedan_temporales) {
    const CasoFalla& c = GetParam();
    if (c.muchosLibros) base.EjecutarArchivo(QStringLiteral("remitos_muchos_libros.sql"));
    cargar();
    if (*c.antes) base.Ejecutar(QString::fromUtf8(c.antes));
    const QString nombre =
        c.muchosLibros ? QStringLiteral("REMITOS_JUN_2015.txt") : QStringLiteral("REMITOS_MAR_2015.txt");
    const QString ruta = carpeta + QStringLiteral("/") + nombre;
    base::EscribirLinea(ruta, QStringLiteral("30123456789"), false);
    base::EscribirLinea(ruta, QStringLiteral("el archivo bueno de antes"), true);
    v.Campo(QStringLiteral("AÑO"))->setText(QStringLiteral("2015"));
    v.cmbCuatrimestre->setListIndex(c.muchosLibros ? 6 : 3);
    v.Campo(QStringLiteral("Carpeta"))->setText(carpeta);
    // Any error dialog is answered with vbAbort.
    guion().respuestaPorDefecto = ui::vbAbort;
    base::Resultado resultado;
    {
        // The limit covers only ActualizarDatos, so the old file and the setup are written without
        // it. A limit of 0 in the case means RLIM_INFINITY.
        LimiteDeArchivos limite(c.limite ? c.limite : RLIM_INFINITY);
        resultado = v.ActualizarDatos();
    }
    EXPECT_EQ(resultado, c.resultado);
    EXPECT_TRUE(ultimoMensaje().startsWith(QString::fromUtf8(c.mensaje))) << ultimoMensaje().toStdString();
    EXPECT_EQ(leer(ruta), QByteArray("30123456789\r\nel archivo bueno de antes\r\n"));
    EXPECT_EQ(archivos(), QStringList{nombre});
    EXPECT_FALSE(ZkAvance().Abierto());
}

// 40 bytes is less than the March file, so writing fails while the file is being completed. 20000
// bytes fails partway through the many books of June. Dropping the remitos' table after loading
// fails after the header and ends Cancelado.
INSTANTIATE_TEST_SUITE_P(
    Remitos, FallaAMitad,
    ::testing::Values(CasoFalla{"escritura_que_falla_al_completar_el_archivo", false, "", 40, base::Resultado::Fallido,
                                "Aviso al Operador: No se pudo grabar el archivo "},
                      CasoFalla{"escritura_que_falla_a_mitad_del_mes", true, "", 20000, base::Resultado::Fallido,
                                "Aviso al Operador: No se pudo grabar el archivo "},
                      CasoFalla{"tabla_de_remitos_que_falta_tras_la_cabecera", false, "DROP TABLE V_MV_CPTE;", 0,
                                base::Resultado::Cancelado, ""}),
    [](const ::testing::TestParamInfo<CasoFalla>& i) { return std::string(i.param.nombre); });

// The same window runs four exports in a row: March writes its file (Escrito), June has no remitos
// (Rechazado), a folder that does not exist gives Fallido, and no month chosen gives Rechazado.
TEST_F(Remitos, cada_final_de_la_exportacion_es_su_resultado) {
    cargar();
    v.Campo(QStringLiteral("AÑO"))->setText(QStringLiteral("2015"));
    v.cmbCuatrimestre->setListIndex(3);
    v.Campo(QStringLiteral("Carpeta"))->setText(carpeta);
    EXPECT_EQ(v.ActualizarDatos(), base::Resultado::Escrito);
    v.cmbCuatrimestre->setListIndex(6);
    EXPECT_EQ(v.ActualizarDatos(), base::Resultado::Rechazado);  // no remitos in June
    v.Campo(QStringLiteral("Carpeta"))->setText(carpeta + QStringLiteral("/no/existe"));
    v.cmbCuatrimestre->setListIndex(3);
    EXPECT_EQ(v.ActualizarDatos(), base::Resultado::Fallido);
    v.cmbCuatrimestre->setListIndex(-1);
    EXPECT_EQ(v.ActualizarDatos(), base::Resultado::Rechazado);
}

}  // namespace
