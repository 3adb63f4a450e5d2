// Whole-or-nothing files: the old file survives any ending but Confirmar, no
// temporary file is left behind, and remains of a killed run are cleaned up.
#include <gtest/gtest.h>
#include "tests/common/contenido_archivo.h"
#include <QDir>
#include <QFile>
#include <unistd.h>
#include <utility>
#include "base/archivo_completo.h"
#include "base/error.h"
#include "tests/common/carpeta_temporal.h"

namespace {

using prueba::Contenido;

// Includes hidden files so a leftover dotted partial file such as .a.txt.<pid>.parcial is counted;
// sorted by name so comparisons are stable.
QStringList archivosDe(const QString& carpeta) {
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A failed ASSERT returns only from this helper; the file is closed when f goes out of scope.
void escribirBytes(const QString& ruta, const QByteArray& b) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

TEST(ArchivoCompleto, confirmado_reemplaza_el_archivo_entero) {
    prueba::CarpetaTemporal tmp;
    const QString ruta = tmp.archivo(QStringLiteral("REMITOS_MAR_2015.txt"));
    escribirBytes(ruta, "viejo\r\n");
    {
        base::ArchivoCompleto a(ruta);
        a.EscribirLinea(QStringLiteral("AÑO"));
        a.EscribirLinea(QStringLiteral("2"));
        EXPECT_EQ(Contenido(ruta), QByteArray("viejo\r\n")) << "nothing reaches the final name before Confirmar";
        a.Confirmar();
    }
    // Ñ is written in the code page as 0xD1, and each line ends in CR LF.
    EXPECT_EQ(Contenido(ruta), QByteArray("A\xD1O\r\n2\r\n"));
    // Only the final name remains: no temporary file is left after Confirmar.
    EXPECT_EQ(archivosDe(tmp.ruta()), QStringList{QStringLiteral("REMITOS_MAR_2015.txt")});
}

// A file copied into another after what was written, then more written: by the kernel
// for a regular file, through a buffer for one that tells no size.
TEST(ArchivoCompleto, copia_otro_archivo_entero_en_su_lugar) {
    prueba::CarpetaTemporal tmp;
    QByteArray grande;
    // Decimal lines are appended until there are at least 300000 bytes.
    for (int i = 0; grande.size() < 300000; ++i) grande += QByteArray::number(i) + "\r\n";
    const QString origen = tmp.archivo(QStringLiteral("origen.TMP"));
    escribirBytes(origen, grande);
    // /proc/self/cmdline reports no size, so copying it cannot rely on a known length.
    QFile proc(QStringLiteral("/proc/self/cmdline"));
    ASSERT_TRUE(proc.open(QIODevice::ReadOnly));
    const QByteArray sinTamanio = proc.readAll();
    ASSERT_FALSE(sinTamanio.isEmpty());
    for (const auto& [fuente, contenido] :
         {std::pair{origen, grande}, std::pair{QStringLiteral("/proc/self/cmdline"), sinTamanio},
          std::pair{tmp.archivo(QStringLiteral("vacio.TMP")), QByteArray()}}) {
        // Only the third source is created here; the earlier check that the proc contents are not
        // empty keeps this from touching that path.
        if (contenido.isEmpty()) escribirBytes(fuente, {});
        const QString ruta = tmp.archivo(QStringLiteral("COMPRAS_MAR015.TXT"));
        base::ArchivoCompleto a(ruta);
        a.Escribir("antes|");
        a.CopiarDe(fuente);
        a.Escribir("|despues");
        a.Confirmar();
        EXPECT_EQ(Contenido(ruta), "antes|" + contenido + "|despues") << fuente.toStdString();
    }
    // Copying leaves the source file unchanged.
    EXPECT_EQ(Contenido(origen), grande);
    try {
        base::ArchivoCompleto a(tmp.archivo(QStringLiteral("otro.TXT")));
        // A missing source throws base::Error with ArchivoNoEncontrado and names the file in
        // Description.
        a.CopiarDe(tmp.archivo(QStringLiteral("no_existe.TMP")));
        ADD_FAILURE() << "a missing file was copied";
    } catch (const base::Error& e) {
        EXPECT_EQ(e.Number, base::err::ArchivoNoEncontrado);
        EXPECT_TRUE(e.Description.contains(QStringLiteral("no_existe.TMP"))) << e.Description.toStdString();
    }
}

TEST(ArchivoCompleto, sin_confirmar_o_con_excepcion_el_viejo_queda_intacto) {
    prueba::CarpetaTemporal tmp;
    const QString ruta = tmp.archivo(QStringLiteral("a.txt"));
    escribirBytes(ruta, "bueno\r\n");
    {
        // Leaving this block without Confirmar must discard what was written.
        base::ArchivoCompleto a(ruta);
        a.EscribirLinea(QStringLiteral("a medias"));
    }
    try {
        base::ArchivoCompleto a(ruta);
        a.EscribirLinea(QStringLiteral("a medias"));
        // Unwinding destroys a before the catch runs, the second way of ending without Confirmar.
        throw base::Error(51, QStringLiteral("falla en el medio"));
    } catch (const base::Error&) {
    }
    EXPECT_EQ(Contenido(ruta), QByteArray("bueno\r\n"));
    // Neither ending leaves a temporary file beside a.txt.
    EXPECT_EQ(archivosDe(tmp.ruta()), QStringList{QStringLiteral("a.txt")});
}

TEST(ArchivoCompleto, carpeta_inexistente_da_76_y_no_crea_nada) {
    prueba::CarpetaTemporal tmp;
    try {
        // The folder does not exist, so the constructor itself throws 76 and no partial file
        // appears in tmp.
        base::ArchivoCompleto a(tmp.archivo(QStringLiteral("no/existe/a.txt")));
        FAIL() << "expected Error 76";
    } catch (const base::Error& e) {
        EXPECT_EQ(e.Number, 76);
    }
    EXPECT_TRUE(archivosDe(tmp.ruta()).isEmpty());
}

TEST(ArchivoCompleto, restos_de_una_corrida_muerta_se_borran_y_los_de_una_viva_no) {
    prueba::CarpetaTemporal tmp;
    const QString ruta = tmp.archivo(QStringLiteral("a.txt"));
    // A pid that cannot be alive, and this process's parent, which is.
    const QString muerto = tmp.archivo(QStringLiteral(".a.txt.999999999.parcial"));
    // getppid() names the process that started the test, which is alive while the test runs.
    const QString vivo = tmp.archivo(QStringLiteral(".a.txt.%1.parcial").arg(::getppid()));
    escribirBytes(muerto, "x");
    escribirBytes(vivo, "y");
    // Replacing a.txt removes the leftover of the dead pid and keeps the one of the live pid.
    base::ReemplazarArchivo(ruta, "nuevo");
    EXPECT_EQ(Contenido(ruta), QByteArray("nuevo"));
    EXPECT_FALSE(QFile::exists(muerto));
    EXPECT_TRUE(QFile::exists(vivo));
}

}  // namespace
