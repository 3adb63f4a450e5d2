// The lookup definitions file: the eleven standard records byte for byte, the append
// after the last complete record, and the start-up writing it only when missing, in
// the application folder.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include "base/entorno.h"
#include "base/globales.h"
#include "data/global.h"
#include "session/consultas.h"
#include "session/inicio_sistema.h"
#include "lookup/lib_clscons3.h"
#include "session/sesion.h"
#include "tests/common/base_prueba.h"
#include "tests/common/carpeta_temporal.h"
#include "tests/common/variable_entorno.h"

namespace {

// Returns an empty array when the file cannot be opened, so a missing file reads as size 0.
QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates or truncates the file. The open result is not checked, because callers only write into
// writable temporary folders.
void escribir(const QString& ruta, const QByteArray& contenido) {
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(contenido);
}

// A field of a record, read by its name with the layout the writer uses.
QByteArray campo(const QByteArray& registro, const char* nombre) {
    // Parsing through the writer's own layout keeps field offsets out of the tests.
    return DisenoDefinicionConsulta().Leer(registro).Bytes(nombre);
}

// Left-justifies the text and pads it with blanks to the field's fixed width, e.g. "ARTICULOS" to
// 100 bytes.
QByteArray relleno(const char* texto, int ancho) { return QByteArray(texto).leftJustified(ancho, ' '); }

class Consultas : public ::testing::Test {
  protected:
    // Every test points the lookup file path at consultas.qvx in a fresh temporary folder, so
    // GrabaConsultas writes there.
    void SetUp() override { ClsCons3().gRutaMascaraConsultas = ruta(); }
    QString ruta() const { return carpeta.archivo(QStringLiteral("consultas.qvx")); }
    prueba::CarpetaTemporal carpeta;
};

// The widths checked below add up to one record: 100 + 100 + 500 + 500 plus the two-byte line end
// is 1202. Eleven records give 11 × 1202 = 13222 bytes.
TEST_F(Consultas, carpeta_nueva_recibe_once_registros_de_1202_bytes) {
    GrabaConsultas();
    const QByteArray archivo = leer(ruta());
    ASSERT_EQ(archivo.size(), 13222);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(campo(archivo.mid(i * 1202, 1202), "FinLinea"), QByteArray("\r\n")) << "registro " << i + 1;
    const QByteArray primero = archivo.left(1202);
    EXPECT_EQ(campo(primero, "Nombre"), relleno("ARTICULOS", 100));
    EXPECT_EQ(campo(primero, "Tabla"), relleno("V_MA_ARTICULOS", 100));
    EXPECT_EQ(campo(primero, "Campos"), relleno("|DESCRIPCION|IDARTICULO|", 500));
    EXPECT_EQ(campo(primero, "Condicion"), QByteArray(500, ' '));
    // The fourth record sits at offset 3 × 1202 = 3606.
    const QByteArray cuarto = archivo.mid(3 * 1202, 1202);
    EXPECT_EQ(campo(cuarto, "Campos"), relleno("|Nombre_y_Apellido|Domicilio|Localidad|Telefono|", 500));
    const QByteArray ultimo = archivo.right(1202);
    EXPECT_EQ(campo(ultimo, "Nombre"), relleno("DEPOSITO", 100));
    EXPECT_EQ(campo(ultimo, "Tabla"), relleno("V_TA_DEPOSITO", 100));
    EXPECT_EQ(campo(ultimo, "Campos"), relleno("|Descripcion|IdDeposito|", 500));
}

struct CasoExistente {
    const char* nombre;
    int completos;  // complete records already there
    int sobrante;   // bytes of a cut record after them
};

void PrintTo(const CasoExistente& c, std::ostream* os) { *os << c.nombre; }

class Existente : public Consultas, public ::testing::WithParamInterface<CasoExistente> {};

// Builds a file of `completos` foreign 1202-byte records ('x' × 1200 plus CR LF), then `sobrante`
// bytes of a cut record. For "registro_cortado_al_final" that is 1202 + 35 = 1237 bytes. The write
// must then leave 12 × 1202 = 14424 bytes, so the 35 stray bytes are dropped.
TEST_P(Existente, se_agrega_despues_del_ultimo_registro_completo) {
    const QByteArray propio = QByteArray(1200, 'x') + "\r\n";
    QByteArray antes;
    for (int i = 0; i < GetParam().completos; ++i) antes += propio;
    antes += QByteArray(GetParam().sobrante, 'z');
    escribir(ruta(), antes);
    GrabaConsultas();
    const QByteArray despues = leer(ruta());
    ASSERT_EQ(despues.size(), (GetParam().completos + 11) * 1202);
    // The complete records that were already there stay byte for byte ahead of the appended ones.
    EXPECT_EQ(despues.left(GetParam().completos * 1202), antes.left(GetParam().completos * 1202));
    EXPECT_EQ(campo(despues.mid(GetParam().completos * 1202, 1202), "Nombre"), relleno("ARTICULOS", 100));
    // No byte of the cut record may survive, whether it was overwritten or cut off.
    EXPECT_FALSE(despues.contains('z'));
}

INSTANTIATE_TEST_SUITE_P(GrabaConsultas, Existente,
                         ::testing::Values(CasoExistente{"mas_corto_que_un_registro", 0, 700},
                                           CasoExistente{"registros_completos", 2, 0},
                                           CasoExistente{"registro_cortado_al_final", 1, 35}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Consultas, carpeta_que_no_existe_falla_sin_dejar_archivo) {
    // A path whose folders do not exist makes GrabaConsultas throw base::Error and leave no file
    // behind.
    ClsCons3().gRutaMascaraConsultas = carpeta.archivo(QStringLiteral("no/existe/consultas.qvx"));
    EXPECT_THROW(GrabaConsultas(), base::Error);
    EXPECT_FALSE(QFile::exists(ClsCons3().gRutaMascaraConsultas));
}

// The start-up: the file goes to the application folder and is never rewritten.
class ArranqueConsultas : public ::testing::Test {
  protected:
    void SetUp() override {
        // Replaces the program-end handler with one that does nothing, for the start-ups these
        // tests run.
        InstalarFinDelPrograma([](int) {});
        // Each start-up finds a copy of the schema script from the source tree in the program
        // folder.
        QFile::copy(QStringLiteral(RM_SOURCE_DIR "/schema/completoqve.sql"),
                    programa.archivo(QStringLiteral("completoqve.sql")));
    }
    void iniciar() {
        QString conexion;
        // Starts the system on the SQLite test database as user "ana". The connection text it
        // builds goes into `conexion`.
        InicioSistema(
            false,
            QStringLiteral("@server=sqlite;@dbname=") + base.ruta() + QStringLiteral(";@usuario=ana;@Password=x;"),
            conexion, 3);
    }
    prueba::CarpetaTemporal programa;
    prueba::CarpetaTemporal temporal;
    // TEMP points at a temporary folder for the fixture's lifetime.
    prueba::Variable temp{"TEMP", temporal.ruta().toLocal8Bit()};
    prueba::BaseDePrueba base;
};

TEST_F(ArranqueConsultas, se_escribe_en_la_carpeta_del_programa_y_no_se_reescribe) {
    // The program folder must be set before every start-up. It is set again after
    // ReiniciarGlobales below.
    base::Entorno::FijarCarpetaPrograma(programa.ruta());
    iniciar();
    const QString ruta = programa.archivo(QStringLiteral("consultas.qvx"));
    EXPECT_EQ(ClsCons3().gRutaMascaraConsultas, ruta);
    EXPECT_EQ(leer(ruta).size(), 13222);
    // The user's edit stands in for a changed file, so the second start-up must leave it
    // untouched.
    escribir(ruta, "editado por el usuario");
    base::ReiniciarGlobales();
    base::Entorno::FijarCarpetaPrograma(programa.ruta());
    iniciar();
    EXPECT_EQ(leer(ruta), QByteArray("editado por el usuario"));
}

TEST_F(ArranqueConsultas, carpeta_del_programa_sin_escritura_usa_la_de_datos_del_usuario) {
    // A program folder where nothing can be created (here: one that is a file's name).
    base::Entorno::FijarCarpetaPrograma(programa.archivo(QStringLiteral("completoqve.sql")));
    prueba::CarpetaTemporal datos;
    // XDG_DATA_HOME redirects the user's data folder, where the file is expected under zorvsuite.
    prueba::Variable xdg("XDG_DATA_HOME", datos.ruta().toLocal8Bit());
    iniciar();
    EXPECT_EQ(leer(datos.archivo(QStringLiteral("zorvsuite/consultas.qvx"))).size(), 13222);
    // Nothing after it was skipped: the access record is there.
    ado::Recordset rs;
    DBMain().AbrirRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM Control_Acceso"), rs);
    // A single row in Control_Acceso shows the start-up went on past the lookup file.
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("1"));
}

TEST_F(ArranqueConsultas, sin_carpeta_donde_escribir_el_arranque_sigue) {
    base::Entorno::FijarCarpetaPrograma(programa.archivo(QStringLiteral("completoqve.sql")));
    // The user's data folder cannot be created either: its parent is a file.
    prueba::Variable xdg("XDG_DATA_HOME", programa.archivo(QStringLiteral("completoqve.sql")).toLocal8Bit());
    iniciar();
    EXPECT_FALSE(QFile::exists(ClsCons3().gRutaMascaraConsultas));
    ado::Recordset rs;
    DBMain().AbrirRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM Control_Acceso"), rs);
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("1"));
}

}  // namespace
