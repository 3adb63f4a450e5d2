/*
 * Reads and checks the program's command line against the option table, and holds that table along
 * with the --help and version texts. Leer hands the words to leer, which fills a LineaDeComandos
 * while walking the words and returns the first problem it finds as `error`. Once the words are
 * read, leer checks that at most one job is given, that each option's required companions are
 * present, and that job-owned options come with a job that lists them. trabajo and sinVentana read
 * the filled map back against the same table, and the value checks are plain functions the table
 * points to, so they can be tested alone.
 */
#include "app/linea_de_comandos.h"

#include <QLocale>
#include <QRegularExpression>
#include "app/consulta_valida.h"
#include "base/reloj.h"

namespace {

// Table names are ASCII literals; turning them into QString lets them be compared with, and used
// as, keys of `valores`.
QString nombre(const char* opcion) { return QString::fromLatin1(opcion); }

// Matches in any case, so "ANTERIOR" or "Anterior" also stand for the previous month.
bool esAnterior(const QString& valor) { return valor.compare(kPeriodoAnterior, Qt::CaseInsensitive) == 0; }

// Used by options whose value is a path or file: any non-empty text passes, and "--carpeta=" gets
// this message.
QString valorNoVacio(const QString& valor) {
    return valor.isEmpty() ? QStringLiteral("no puede estar vacío") : QString();
}

}  // namespace

QString ValidarPeriodo(const QString& valor) {
    // Static so the pattern is compiled once: four digits, a dash, then a month 01 to 12, so
    // "2015-03" passes while "2015-3" and "2015-13" fail.
    static const QRegularExpression periodo(QStringLiteral("^\\d{4}-(0[1-9]|1[0-2])$"));
    return periodo.match(valor).hasMatch() || esAnterior(valor)
               ? QString()
               : QStringLiteral("espera el período como AAAA-MM (por ejemplo 2015-03) o anterior");
}

// Other values come back unchanged, as ValidarPeriodo already checked them. For "anterior" read on
// 2015-01-10, addMonths crosses the year and gives "2014-12".
QString PeriodoDe(const QString& valor) {
    if (!esAnterior(valor)) return valor;
    return base::Reloj::Ahora().date().addMonths(-1).toString(QStringLiteral("yyyy-MM"));
}

QString ValidarRegional(const QString& valor) {
    QString n = valor;
    // Drops an encoding or modifier suffix: "es_AR.UTF-8" becomes "es_AR" and "de_DE@euro" becomes
    // "de_DE".
    const int corte = n.indexOf(QRegularExpression(QStringLiteral("[.@]")));
    if (corte >= 0) n = n.left(corte);
    // Accepted before building a QLocale, because the C locale has language C and the test below
    // would refuse it.
    if (n == QLatin1String("C") || n == QLatin1String("POSIX")) return QString();
    const QLocale loc(n);
    // QLocale falls back to C for names it cannot read. Otherwise a name counts only when QLocale
    // rebuilds it exactly ("es_AR") or it is a bare language code ("es"), so "es_XX", which yields
    // es_ES, is refused.
    const bool conocida = !n.isEmpty() && loc.language() != QLocale::C &&
                          (loc.name() == n || QLocale::languageToCode(loc.language()) == n);
    return conocida ? QString()
                    : QStringLiteral("no es una configuración regional conocida (por ejemplo es_AR o en_US)");
}

// The positions rely on the AAAA-MM shape, so pass "anterior" through PeriodoDe first;
// "anterior".left(4) would give 0.
int AnioDePeriodo(const QString& periodo) { return periodo.left(4).toInt(); }
// mid(5, 2) skips "AAAA-": "2015-03" gives "03", which is 3.
int MesDePeriodo(const QString& periodo) { return periodo.mid(5, 2).toInt(); }

// The options, in the order of --help.
const std::vector<Opcion>& Opciones() {
    // Static so the table is built once; the pointers BuscarOpcion returns and
    // LineaDeComandos::opciones keeps stay valid for the whole run. Continuation lines of `ayuda`
    // start with 24 blanks, matching the column where Ayuda writes the text (2 + 20 + 2).
    static const std::vector<Opcion> opciones = {
        {"--remitos",
         ValorDeOpcion::Obligatorio,
         ClaseDeOpcion::Trabajo,
         "AAAA-MM",
         "genera el archivo del mes sin mostrar la ventana (anterior: el mes\n"
         "                        anterior al de hoy)",
         &ValidarPeriodo,
         {"--carpeta"}},
        {"--compras",
         ValorDeOpcion::Obligatorio,
         ClaseDeOpcion::Trabajo,
         "AAAA-MM",
         "genera los archivos del libro IVA compras (CITI) del mes sin mostrar la\n"
         "                        ventana: COMPRAS_<MMM><aaa>.TXT y ...Alicuota.TXT (anterior: el\n"
         "                        mes anterior al de hoy)",
         &ValidarPeriodo,
         {"--carpeta"}},
        {"--carpeta", ValorDeOpcion::Obligatorio, ClaseDeOpcion::DeTrabajo, "DIR",
         "carpeta destino de los archivos (con --remitos o --compras)", &valorNoVacio},
        {"--crear-base", ValorDeOpcion::Obligatorio, ClaseDeOpcion::General, "ARCHIVO",
         "crea una base SQLite de la empresa con el esquema vacío", &valorNoVacio},
        {"--demo",
         ValorDeOpcion::Ninguno,
         ClaseDeOpcion::General,
         "",
         "con --crear-base o --crear-esquema: carga la empresa de demostración",
         nullptr,
         {"--crear-base|--crear-esquema"}},
        {"--crear-esquema", ValorDeOpcion::Ninguno, ClaseDeOpcion::Trabajo, "",
         "crea el esquema de la empresa en la base a la que conecta la cadena de\n"
         "                        parámetros (SQLite, PostgreSQL o SQL Server)"},
        {"--script", ValorDeOpcion::Obligatorio, ClaseDeOpcion::Trabajo, "ARCHIVO",
         "ejecuta un script SQL en el dialecto de la suite (lotes separados por GO)\n"
         "                        sobre la base de la empresa",
         &valorNoVacio},
        {"--alta-articulo",
         ValorDeOpcion::Opcional,
         ClaseDeOpcion::Trabajo,
         "CODIGO",
         "abre el alta rápida de artículos (con el código de barras dado) e imprime\n"
         "                        el código del artículo creado",
         nullptr,
         {},
         {},
         /*ventana*/ true},
        {"--consulta",
         ValorDeOpcion::Obligatorio,
         ClaseDeOpcion::Trabajo,
         "TABLA",
         "abre la consulta de la tabla (o de la consulta SELECT dada) y escribe el\n"
         "                        valor elegido; 0 elegido, 1 cancelado, 2 sin pantalla",
         &ValidarConsulta,
         {},
         {"--arbol", "--campo", "--marcar"},
         true},
        {"--arbol",
         ValorDeOpcion::Ninguno,
         ClaseDeOpcion::DeTrabajo,
         "",
         "con --consulta: la consulta en árbol de códigos (con --campo)",
         nullptr,
         {"--campo"}},
        {"--campo", ValorDeOpcion::Obligatorio, ClaseDeOpcion::DeTrabajo, "COLUMNA",
         "con --consulta: la columna cuyo valor se devuelve", &ValidarColumna},
        {"--marcar", ValorDeOpcion::Ninguno, ClaseDeOpcion::DeTrabajo, "",
         "con --consulta: filas (o nodos del árbol) con casillas, un valor por línea"},
        {"--verificar", ValorDeOpcion::Obligatorio, ClaseDeOpcion::Trabajo, "ARCHIVO...",
         "lee archivos generados (remitos, compras, alícuotas) con\n"
         "                        las reglas de la importación, sin conexión; estado 0 nada,\n"
         "                        3 líneas dudosas, 1 líneas rechazadas, 2 no se pudo leer",
         &valorNoVacio},
        {"--regional", ValorDeOpcion::Obligatorio, ClaseDeOpcion::General, "es_AR",
         "configuración regional (separadores y fechas)", &ValidarRegional},
        {"--help", ValorDeOpcion::Ninguno, ClaseDeOpcion::General, "", "muestra esta ayuda (también -h)"},
        {"--version", ValorDeOpcion::Ninguno, ClaseDeOpcion::General, "",
         "muestra el nombre y la versión (también -V)"},
    };
    return opciones;
}

// Exact, case-sensitive linear search; -h and -V are not in the table, so leer maps them before
// calling it. Null when the name is absent.
const Opcion* BuscarOpcion(const QString& buscado, const std::vector<Opcion>& opciones) {
    for (const Opcion& o : opciones)
        if (buscado == QLatin1String(o.nombre)) return &o;
    return nullptr;
}

QString LineaDeComandos::trabajo() const {
    // `valores` is a QMap, so this walks names in alphabetical order; for a line leer accepted, at
    // most one job is present.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        const Opcion* o = BuscarOpcion(it.key(), *opciones);
        if (o && o->clase == ClaseDeOpcion::Trabajo) return it.key();
    }
    return QString();
}

bool LineaDeComandos::sinVentana() const {
    // Help and version only print text. With no job, --crear-base alone runs without a window, and
    // any other line opens the main window.
    if (ayuda() || version()) return true;
    const QString t = trabajo();
    if (t.isEmpty()) return tiene("--crear-base");
    const Opcion* o = BuscarOpcion(t, *opciones);
    // A job runs without a window unless its entry sets `ventana`, as --alta-articulo and
    // --consulta do.
    return o && !o->ventana;
}

namespace {

// The value of an optional-value option may follow as the next word when it cannot be
// taken for an option or for an item of the suite's parameter string.
bool puedeSerValorOpcional(const QString& palabra) {
    // "--alta-articulo 7790001" takes the code, while "--alta-articulo @server=sqlite;" leaves the
    // suite item for the parameter string.
    return !palabra.isEmpty() && !palabra.startsWith(QLatin1Char('-')) && !palabra.contains(QLatin1Char('=')) &&
           !palabra.contains(QLatin1Char(';')) && !palabra.contains(QLatin1Char('@'));
}

// The first thing wrong with the words, or empty; fills `l` as it reads.
QString leer(const QStringList& argumentos, const std::vector<Opcion>& opciones, LineaDeComandos& l) {
    auto buscar = [&](const QString& n) { return BuscarOpcion(n, opciones); };
    QStringList palabras;
    bool soloPalabras = false;
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        // Such words keep their order for the parameter string. A lone "-" does start with '-', so
        // it goes to the lookup and is reported as unknown.
        if (soloPalabras || !a.startsWith(QLatin1Char('-'))) {
            palabras << a;
            continue;
        }
        if (a == QLatin1String("--")) {
            soloPalabras = true;
            continue;
        }
        QString buscado = a;
        QString valor;
        bool conIgual = false;
        const int igual = a.indexOf(QLatin1Char('='));
        // "=" splits only long options with at least one name character before it (index 3 or
        // more), so "--=x" and "-h=x" are looked up whole and reported unknown.
        if (a.startsWith(QLatin1String("--")) && igual > 2) {
            buscado = a.left(igual);
            valor = a.mid(igual + 1);
            conIgual = true;
        }
        if (buscado == QLatin1String("-h")) buscado = QStringLiteral("--help");
        if (buscado == QLatin1String("-V")) buscado = QStringLiteral("--version");
        const Opcion* o = buscar(buscado);
        // Only the name part is echoed: "--foo=1" reports "--foo".
        if (!o) return QStringLiteral("Opción desconocida: ") + (conIgual ? a.left(igual) : a);
        const QString n = nombre(o->nombre);
        // -h together with --help counts as repeated, since both become --help.
        if (l.valores.contains(n)) return QStringLiteral("La opción ") + n + QStringLiteral(" se dio más de una vez");
        switch (o->valor) {
        case ValorDeOpcion::Ninguno:
            if (conIgual) return QStringLiteral("La opción ") + n + QStringLiteral(" no lleva valor");
            break;
        case ValorDeOpcion::Obligatorio:
            if (!conIgual) {
                // The next word is refused only when it starts with "--": "--carpeta -x" takes
                // "-x" as the folder, while "--carpeta --demo" reports "Falta el valor de
                // --carpeta DIR".
                if (i + 1 >= argumentos.size() || argumentos[i + 1].startsWith(QLatin1String("--")))
                    return QStringLiteral("Falta el valor de ") + n + QStringLiteral(" ") + nombre(o->argumento);
                valor = argumentos[++i];
            }
            break;
        case ValorDeOpcion::Opcional:
            // Left empty when the next word could be an option or a suite item.
            if (!conIgual && i + 1 < argumentos.size() && puedeSerValorOpcional(argumentos[i + 1]))
                valor = argumentos[++i];
            break;
        }
        // Required values are always checked, even when empty. An optional value is checked only
        // when it came after "=", not when it was taken from the next word.
        const bool dado = conIgual || o->valor == ValorDeOpcion::Obligatorio;
        if (dado && o->validar) {
            const QString problema = o->validar(valor);
            if (!problema.isEmpty())
                return n + QStringLiteral(" ") + problema + QStringLiteral(": \"") + valor + QStringLiteral("\"");
        }
        // Options without a value are stored with an empty string, so tiene() depends only on the
        // key being there.
        l.valores.insert(n, valor);
    }
    // Joining with one blank puts a split path like "C:\Mis" "Datos" back together as "C:\Mis
    // Datos"; `palabras` keeps the words apart.
    l.parametros = palabras.join(QLatin1Char(' '));
    l.palabras = palabras;

    // One job at a time.
    QStringList trabajos;
    // Every key in `valores` came from a table entry, so buscar never returns null here.
    // "--remitos 2015-03 --compras 2015-03" gives "Las opciones --compras y --remitos no van
    // juntas", in map order.
    for (auto it = l.valores.cbegin(); it != l.valores.cend(); ++it)
        if (buscar(it.key())->clase == ClaseDeOpcion::Trabajo) trabajos << it.key();
    if (trabajos.size() > 1)
        return QStringLiteral("Las opciones ") + trabajos.join(QStringLiteral(" y ")) +
               QStringLiteral(" no van juntas: se hace un trabajo por vez");
    const Opcion* trabajo = trabajos.isEmpty() ? nullptr : buscar(trabajos.first());

    // The checks run in table order, so the problem reported is the one belonging to the first
    // offending option in the table.
    for (const Opcion& o : opciones) {
        if (!l.tiene(o.nombre)) continue;
        for (const char* r : o.requiere) {
            // "--a|--b": one of them
            const QStringList alternativas = nombre(r).split(QLatin1Char('|'));
            bool esta = false;
            for (const QString& a : alternativas) esta = esta || l.valores.contains(a);
            if (esta) continue;
            QStringList faltan;
            for (const QString& a : alternativas) {
                const Opcion* requerida = buscar(a);
                // Adds the value's name when the missing option has one, giving "--remitos
                // necesita --carpeta DIR".
                faltan << (requerida && *requerida->argumento ? a + QStringLiteral(" ") + nombre(requerida->argumento)
                                                              : a);
            }
            return nombre(o.nombre) + QStringLiteral(" necesita ") + faltan.join(QStringLiteral(" o "));
        }
        // A job-owned option passes only when the given job names it in `requiere` or `admite`.
        // "--campo x" alone gets "--campo va con --consulta"; next to --remitos, ", no con
        // --remitos" is appended.
        if (o.clase != ClaseDeOpcion::DeTrabajo) continue;
        auto lista = [&](const Opcion& t) {
            for (const auto* v : {&t.requiere, &t.admite})
                for (const char* r : *v)
                    if (qstrcmp(r, o.nombre) == 0) return true;
            return false;
        };
        if (trabajo && lista(*trabajo)) continue;
        QStringList con;
        for (const Opcion& t : opciones)
            if (t.clase == ClaseDeOpcion::Trabajo && lista(t)) con << nombre(t.nombre);
        return nombre(o.nombre) + QStringLiteral(" va con ") + con.join(QStringLiteral(" o ")) +
               (trabajo ? QStringLiteral(", no con ") + nombre(trabajo->nombre) : QString());
    }
    return QString();
}

}  // namespace

// The table's address is kept so trabajo and sinVentana use the same table, which must outlive the
// result; an empty `error` means the line is right.
LineaDeComandos LineaDeComandos::Leer(const QStringList& argumentos, const std::vector<Opcion>& opciones) {
    LineaDeComandos l;
    l.opciones = &opciones;
    l.error = leer(argumentos, opciones, l);
    return l;
}

QString LineaDeComandos::MensajeDeError() const {
    return QStringLiteral("rmautoimpr: ") + error + QStringLiteral("\nUse --help para ver las opciones.\n");
}

// RM_VERSION must be a string literal, as it is joined to the adjacent literals at compile time.
QString LineaDeComandos::Version() { return QStringLiteral("rmautoimpr " RM_VERSION "\n"); }

// Each line holds two blanks, the usage padded to 20 columns, two blanks and the help text. A
// required value shows as "--carpeta DIR" and an optional one as "--alta-articulo [CODIGO]".
// leftJustified does not cut longer usages; it only pushes their text right.
QString LineaDeComandos::Ayuda(const std::vector<Opcion>& tabla) {
    QString opciones;
    for (const Opcion& o : tabla) {
        QString uso = nombre(o.nombre);
        if (o.valor == ValorDeOpcion::Obligatorio) uso += QStringLiteral(" ") + nombre(o.argumento);
        if (o.valor == ValorDeOpcion::Opcional) uso += QStringLiteral(" [") + nombre(o.argumento) + QStringLiteral("]");
        // The help texts carry accented letters, so they are read as UTF-8, unlike the ASCII
        // names.
        opciones += QStringLiteral("  ") + uso.leftJustified(20) + QStringLiteral("  ") + QString::fromUtf8(o.ayuda) +
                    QStringLiteral("\n");
    }
    return QStringLiteral(
               "Uso: rmautoimpr [CADENA DE PARAMETROS] [opciones]\n"
               "\n"
               "Interfaz de Remitos para Autoimpresores: escribe el archivo mensual de remitos\n"
               "REMITOS_<MMM>_<año>.txt a partir de la base de datos de la empresa.\n"
               "\n"
               "CADENA DE PARAMETROS es la de la suite, por ejemplo:\n"
               "  \"@server=sqlite;@dbname=empresa.sqlite;@usuario=ana;@Password=x;\"\n"
               "  (@server=sqlite abre la base SQLite del archivo @dbname; sin servidor o usuario\n"
               "  se pide el acceso en el diálogo \"Control de Acceso\").\n"
               "\n"
               "Opciones (el valor va como palabra siguiente o tras \"=\"):\n") +
           opciones +
           QStringLiteral(
               "\n"
               "Sin ventana, cada mensaje sale por la salida de errores como \"título: texto\".\n"
               "Estado de salida: 0 archivo generado (o script sin errores), 1 terminó con otro\n"
               "mensaje (o el script registró errores), 2 no pudo iniciar (opciones mal dadas,\n"
               "sin conexión, sin pantalla para la ventana), 3 (--compras) archivos generados\n"
               "con comprobantes cuyos totales no cierran (la ruta de la lista de errores sale\n"
               "por la salida de errores), o (--remitos, --compras) con líneas que la\n"
               "importación rechazaría (informe <archivo>.VERIFICACION.TXT junto al archivo).\n");
}
