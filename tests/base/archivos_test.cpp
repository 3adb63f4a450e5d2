// Windows-1252 files with CR LF, fixed records counted in bytes, and the file errors.
#include <gtest/gtest.h>
#include "tests/common/contenido_archivo.h"
#include "tests/common/numero_de_error.h"
#include <QFile>
#include "base/archivos.h"
#include "base/error.h"
#include "tests/common/carpeta_temporal.h"

namespace {

using prueba::Contenido;

using prueba::numeroDeError;

TEST(Cp1252, ida_y_vuelta) {
    const QString texto = QStringLiteral("Ñandú €5 – “x” œ");
    const QByteArray bytes = base::ACp1252(texto);
    EXPECT_EQ(bytes, QByteArray("\xD1"
                                "and\xFA \x80"
                                "5 \x96 \x93x\x94 \x9C"));
    EXPECT_EQ(base::DesdeCp1252(bytes), texto);
    EXPECT_EQ(base::ACp1252(QStringLiteral("a\u4E2Db\U0001F600c")), QByteArray("a?b?c"));
    // A long line: plain runs between accents and signs convert as the short ones.
    const QString linea = QStringLiteral("Línea 12345678: el código del comprobante – «corregir» el dato, €100");
    EXPECT_EQ(base::DesdeCp1252(base::ACp1252(linea)), linea);
    EXPECT_EQ(base::ACp1252(QStringLiteral("abcdefgh😀ijklmnopq中")), QByteArray("abcdefgh?ijklmnopq?"));
    // Bytes the code page leaves undefined come back unchanged.
    EXPECT_EQ(base::ACp1252(base::DesdeCp1252(QByteArray("\x81\x8D\x9D"))), QByteArray("\x81\x8D\x9D"));
    // Every byte reads the same in a text with a sign of the code page (0x80-0x9F) as in
    // one without.
    for (int b = 0; b < 256; ++b) {
        const QByteArray solo(1, static_cast<char>(b));
        EXPECT_EQ(base::DesdeCp1252(solo), base::DesdeCp1252("\x80" + solo).mid(1)) << b;
        EXPECT_EQ(base::ACp1252(base::DesdeCp1252(solo)), solo) << b;
    }
}

TEST(Archivos, escribe_cr_lf_agrega_y_lee_ambos_finales) {
    prueba::CarpetaTemporal tmp;
    const QString ruta = tmp.archivo(QStringLiteral("salida.txt"));
    base::EscribirLinea(ruta, QStringLiteral("viejo"), false);
    base::EscribirLinea(ruta, QStringLiteral("AÑO"), false);
    base::EscribirLinea(ruta, QStringLiteral("línea 2"), true);
    EXPECT_EQ(Contenido(ruta), QByteArray("A\xD1O\r\nl\xEDnea 2\r\n"));
    EXPECT_EQ(base::LeerLineas(ruta), (QStringList{QStringLiteral("AÑO"), QStringLiteral("línea 2")}));

    QFile f(tmp.archivo(QStringLiteral("lf.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("uno\ndos\r\n\r\ntres");
    f.close();
    EXPECT_EQ(base::LeerLineas(f.fileName()),
              (QStringList{QStringLiteral("uno"), QStringLiteral("dos"), QString(), QStringLiteral("tres")}));
}

TEST(Archivos, errores_de_ruta_y_de_archivo) {
    prueba::CarpetaTemporal tmp;
    const QString sinCarpeta = tmp.archivo(QStringLiteral("no/existe.txt"));
    const QString falta = tmp.archivo(QStringLiteral("falta.txt"));
    EXPECT_EQ(numeroDeError([&] { base::EscribirLinea(sinCarpeta, QStringLiteral("x"), false); }), 76);
    EXPECT_EQ(numeroDeError([&] { base::EscribirLinea(tmp.ruta(), QStringLiteral("x"), false); }), 75);
    EXPECT_EQ(numeroDeError([&] { base::BorrarArchivo(falta); }), 53);
    EXPECT_EQ(numeroDeError([&] { base::LeerLineas(falta); }), 53);
    EXPECT_FALSE(base::ExisteArchivo(falta));

    const QString soloLectura = tmp.archivo(QStringLiteral("ro.txt"));
    base::EscribirLinea(soloLectura, QStringLiteral("x"), false);
    QFile::setPermissions(soloLectura, QFileDevice::ReadOwner);
    if (QFile f(soloLectura); !f.open(QIODevice::Append)) {  // root ignores read-only files
        EXPECT_EQ(numeroDeError([&] { base::EscribirLinea(soloLectura, QStringLiteral("y"), true); }), 75);
    }
    QFile::setPermissions(soloLectura, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    EXPECT_TRUE(base::ExisteArchivo(soloLectura));
    base::BorrarArchivo(soloLectura);
    EXPECT_FALSE(base::ExisteArchivo(soloLectura));
}

// A log kept open: the file exists from the opening (even if nothing is written), each
// line is appended after what was there, in the code page with CR LF, and is on disk at
// once; a missing folder fails when it is opened.
TEST(ArchivoAgregado, crea_al_abrir_y_agrega_cada_linea_al_final) {
    prueba::CarpetaTemporal tmp;
    const QString ruta = tmp.archivo(QStringLiteral("QVERR.LOG"));
    {
        base::ArchivoAgregado log(ruta);
        EXPECT_TRUE(base::ExisteArchivo(ruta));
        EXPECT_EQ(Contenido(ruta), QByteArray());
    }
    base::EscribirLinea(ruta, QStringLiteral("anterior"), true);
    {
        base::ArchivoAgregado log(ruta);
        log.EscribirLinea(QStringLiteral("Respondió : Sí"));
        EXPECT_EQ(Contenido(ruta), QByteArray("anterior\r\nRespondi\xF3 : S\xED\r\n"));
        log.EscribirLinea(QString());
    }
    EXPECT_EQ(Contenido(ruta), QByteArray("anterior\r\nRespondi\xF3 : S\xED\r\n\r\n"));
    EXPECT_EQ(numeroDeError([&] { base::ArchivoAgregado(tmp.archivo(QStringLiteral("no/existe.log"))); }), 76);
    EXPECT_EQ(numeroDeError([&] { base::ArchivoAgregado(tmp.ruta()); }), 75);
}

TEST(Registro, anchos_en_bytes_corte_relleno_y_largo) {
    const QByteArray r = base::ArmarRegistro(
        {
            {6, QStringLiteral("MUÑOZ")},                           // Ñ is one byte: one blank of padding
            {5, QStringLiteral("42"), true, QLatin1Char('0')},      // right-aligned with zeros
            {3, QStringLiteral("ABCDE")},                           // cut to its first bytes
            {4, QStringLiteral("123456"), true, QLatin1Char('0')},  // a number keeps its last digits
        },
        18);
    EXPECT_EQ(r, QByteArray("MU\xD1OZ 00042ABC3456"));
    EXPECT_EQ(numeroDeError([] { base::ArmarRegistro({{3, QStringLiteral("x")}}, 4); }), 5);

    prueba::CarpetaTemporal tmp;
    const QString ruta = tmp.archivo(QStringLiteral("reg.txt"));
    base::AgregarRegistro(ruta, r);
    base::AgregarRegistro(ruta, "FIN", false);
    EXPECT_EQ(Contenido(ruta), r + "\r\nFIN");
}

struct CasoCampo {
    const char* nombre;
    int ancho;
    QString valor;
    bool derecha;
    char relleno;
    QByteArray bytes;
};

// Each field written in place: plain ASCII copied, other characters in the code page,
// a surrogate pair as one "?", cut and padded counting bytes, not characters.
TEST(Registro, campo_escrito_en_su_lugar) {
    const CasoCampo casos[] = {
        {"ascii_con_blancos", 5, QStringLiteral("abc"), false, ' ', QByteArray("abc  ")},
        {"relleno_propio", 5, QStringLiteral("abc"), false, '*', QByteArray("abc**")},
        {"cortado_tras_un_acento", 3, QStringLiteral("Ñandú"), false, ' ',
         QByteArray("\xD1"
                    "an")},
        {"acento_tras_ascii", 6, QStringLiteral("Ñandú"), false, ' ',
         QByteArray("\xD1"
                    "and\xFA ")},
        {"par_sustituto_un_byte", 4, QStringLiteral("ab\U0001F600"), false, ' ', QByteArray("ab? ")},
        {"derecha_euro_con_ceros", 6, QStringLiteral("€x"), true, '0', QByteArray("0000\x80x")},
        {"derecha_corta_tras_el_par", 2, QStringLiteral("a\U0001F600b"), true, ' ', QByteArray("?b")},
        {"derecha_ultimos_bytes", 3, QStringLiteral("abcd€"), true, ' ', QByteArray("cd\x80")},
        {"derecha_justo", 3, QStringLiteral("a€b"), true, '0',
         QByteArray("a\x80"
                    "b")},
        // Longer texts: plain runs copied in blocks, the code page between them.
        {"largo_acento_en_medio", 20, QStringLiteral("abcdefghijñklmnopqrstuvwxyz"), false, ' ',
         QByteArray("abcdefghij\xF1"
                    "klmnopqrs")},
        {"largo_cortado_en_bloque", 10, QStringLiteral("abcdefghijklmnop"), false, ' ', QByteArray("abcdefghij")},
        {"largo_con_blancos", 12, QStringLiteral("abcdefgh€"), false, ' ', QByteArray("abcdefgh\x80   ")},
        {"derecha_larga_salta_el_par", 12, QStringLiteral("😀abcdefghijklmn€"), true, ' ',
         QByteArray("defghijklmn\x80")},
        // Eight and more plain characters go at once, the last eight again over the
        // ones before: a character of the code page or a pair in that last stretch.
        {"ocho_y_acento_al_final", 10, QStringLiteral("abcdefghñ"), false, ' ', QByteArray("abcdefgh\xF1 ")},
        {"derecha_importe_de_quince", 17, QStringLiteral("000000000012345"), true, '0',
         QByteArray("00000000000012345")},
        {"derecha_par_en_los_ultimos_ocho", 12, QStringLiteral("abcdefghij\U0001F600"), true, ' ',
         QByteArray(" abcdefghij?")},
        {"vacio", 2, QString(), true, '0', QByteArray("00")},
        {"ancho_cero", 0, QStringLiteral("xyz"), false, ' ', QByteArray()},
    };
    for (const CasoCampo& c : casos) {
        // Bytes around the field stay as they were.
        QByteArray buffer(c.ancho + 2, '#');
        base::EscribirCampoFijo(buffer.data() + 1, c.ancho, c.valor, c.derecha, QLatin1Char(c.relleno));
        EXPECT_EQ(buffer, "#" + c.bytes + "#") << c.nombre;
        EXPECT_EQ(base::ArmarRegistro({{c.ancho, c.valor, c.derecha, QLatin1Char(c.relleno)}}), c.bytes) << c.nombre;
    }
    char b[4] = {};
    EXPECT_EQ(numeroDeError([&] { base::EscribirCampoFijo(b, -1, QStringLiteral("x")); }), 5);
}

}  // namespace
