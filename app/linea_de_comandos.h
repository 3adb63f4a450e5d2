// The program's command line: the suite's parameter string plus the program's own
// options, read from one table (Opciones() in linea_de_comandos.cpp). Every command
// line is either right (a run) or gets `error`, a message for stderr and exit 2.
//
// Words that are not options make up the parameter string, joined by one blank (a
// suite path with blanks may arrive split); after "--" every word is such a word. An
// option is a word starting with "-": unknown ones, short or long, are refused. A value
// follows its option as the next word or after "=" ("--carpeta DIR", "--carpeta=DIR").
//
// Adding an option is one entry of Opciones(), nothing else here: its name, its value
// (none, required or optional, and the check of the value), its kind (a job, an option
// of jobs, or a general option), what it needs, and its line of --help. A job also gets
// its runner in trabajos.cpp.
#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

enum class ValorDeOpcion {
    Ninguno,      // "--demo"
    Obligatorio,  // "--remitos 2015-03" or "--remitos=2015-03"; never empty
    Opcional,     // "--alta-articulo" or "--alta-articulo=779..." or "--alta-articulo 779..."
                  // (the next word is its value when it is not an option nor a suite item:
                  // no "-" first, no "=", ";" or "@")
};

enum class ClaseDeOpcion {
    Trabajo,    // the run to do (at most one per command line); none opens the main window
    DeTrabajo,  // belongs to jobs: given only with a job that lists it in `requiere` or `admite`
    General,    // any run
};

struct Opcion {
    const char* nombre;  // "--remitos"
    ValorDeOpcion valor;
    ClaseDeOpcion clase;
    const char* argumento;  // the value's name in --help ("AAAA-MM"); "" when none
    const char* ayuda;      // the option's line in --help
    // Checks a value given: the message for a wrong one, empty when right. Null: any.
    QString (*validar)(const QString& valor) = nullptr;
    std::vector<const char*> requiere = {};  // options that must be given with this one ("--a|--b": one of them)
    std::vector<const char*> admite = {};    // a job's further options of its own (DeTrabajo)
    bool ventana = false;                    // a job that opens a window (needs a display)
};

const std::vector<Opcion>& Opciones();
const Opcion* BuscarOpcion(const QString& nombre, const std::vector<Opcion>& opciones = Opciones());

struct LineaDeComandos {
    QString parametros;                                 // the suite's parameter string
    QStringList palabras;                               // the words that make it up, one by one
    QMap<QString, QString> valores;                     // each option given, by name, with its value ("" when none)
    QString error;                                      // why the command line is wrong; empty when it is right
    const std::vector<Opcion>* opciones = &Opciones();  // the table it was read with

    bool tiene(const char* opcion) const { return valores.contains(QLatin1String(opcion)); }
    QString valor(const char* opcion) const { return valores.value(QLatin1String(opcion)); }
    QString trabajo() const;  // the job option given, empty for the main window
    bool ayuda() const { return tiene("--help"); }
    bool version() const { return tiene("--version"); }
    bool sinVentana() const;  // nothing of the run shows a window

    // The words without the program name, read with the program's table (or another, for
    // tests of the reading itself).
    static LineaDeComandos Leer(const QStringList& argumentos, const std::vector<Opcion>& opciones = Opciones());
    static QString Ayuda(const std::vector<Opcion>& opciones = Opciones());
    // What a wrong command line prints on stderr: its one-line message and where to look
    // for the options, not the whole help.
    QString MensajeDeError() const;
    // The program's name and version, one line ("rmautoimpr 1.0.0").
    static QString Version();
};

// Checks of values, for the table and for tests.
QString ValidarPeriodo(const QString& valor);  // AAAA-MM, month 01-12, or "anterior"
// The value of a period option as AAAA-MM: "anterior" is the month before today's date
// by the program's clock (base::Reloj), read once; any other value as given.
inline const QString kPeriodoAnterior = QStringLiteral("anterior");
QString PeriodoDe(const QString& valor);
QString ValidarRegional(const QString& valor);  // a locale Qt knows ("es_AR", "en_US", "es", "C")
int AnioDePeriodo(const QString& periodo);      // "2015-03" -> 2015
int MesDePeriodo(const QString& periodo);       // "2015-03" -> 3
