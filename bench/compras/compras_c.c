/* The CITI purchases export written the shortest way the same work allows: the month's
 * rows read once through the sqlite3 C API, the two lookups (document types, receipt
 * books) prepared once and bound per voucher, every record written with snprintf into a
 * buffer. It writes the same voucher and rate files as the program's headless export on
 * the months bench/compras/generar_mes.py generates (ASCII names, amounts with at most
 * four decimals): the benchmark compares the files byte for byte.
 *
 *   compras_c ARCHIVO DESDE HASTA COMPROBANTES.TXT ALICUOTAS.TXT
 */
#include <ctype.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

enum {
    FECHA,
    NUMERO,
    SUCURSAL,
    TC,
    LETRA,
    CABCUIT,
    CABNOMBRE,
    CABCONDIVA,
    TOTAL,
    NOGRAVADO,
    EXENTO,
    PERC,
    GANANCIAS,
    IBTOS,
    IVA1,
    ALIC1,
    IVA2,
    ALIC2,
    IVA3,
    ALIC3,
    IVA4,
    ALIC4,
    COLUMNAS
};

static const char* const kColumnas[COLUMNAS] = {"Fecha",
                                                "Numero",
                                                "Sucursal",
                                                "TC",
                                                "Letra",
                                                "cabcuit",
                                                "cabnombre",
                                                "CABCONDIVA",
                                                "Liva_Total",
                                                "LIVA_ImpNetoNGrav",
                                                "Liva_Exento",
                                                "Liva_Ret_Perc",
                                                "Liva_Ret_Ganancias",
                                                "Liva_Ret_IBtos",
                                                "Liva_ImpIva",
                                                "liva_aliciva",
                                                "Liva_ImpIva2",
                                                "liva_aliciva2",
                                                "Liva_ImpIva3",
                                                "liva_aliciva3",
                                                "Liva_ImpIva4",
                                                "liva_aliciva4"};

enum Regla { NUNCA, CUIT_INVALIDO, DOCUMENTO_NO_CUIT, SIEMPRE };

static const struct {
    const char* clave;
    const char* tipo;
    const char* vendedor;
    enum Regla regla;
} kTipos[] = {
    {"FCCA", "01", "80", NUNCA},
    {"NDCA", "02", "80", NUNCA},
    {"NCCA", "03", "80", NUNCA},
    {"FCCB", "06", "80", CUIT_INVALIDO},
    {"FCCC", "06", "80", CUIT_INVALIDO},
    {"NDCB", "07", "80", DOCUMENTO_NO_CUIT},
    {"NCCB", "08", "80", DOCUMENTO_NO_CUIT},
    {"FCCE", "19", "80", NUNCA},
    {"TKFCA", "81", "80", NUNCA},
    {"TKFCB", "82", "80", DOCUMENTO_NO_CUIT},
    {"TKC", "83", "99", SIEMPRE},
    {"TKX", "83", "99", SIEMPRE},
    {"TKB", "83", "99", SIEMPRE},
    {"CBCTA", "0R", "80", DOCUMENTO_NO_CUIT},
    {"CBCTB", "09", "80", DOCUMENTO_NO_CUIT},
    {"CBCTX", "09", "80", DOCUMENTO_NO_CUIT},
};

static sqlite3* db;
static sqlite3_stmt* tipoDocumento;
static sqlite3_stmt* talonario[128];

static void fallar(const char* que) {
    fprintf(stderr, "%s: %s\n", que, sqlite3_errmsg(db));
    exit(1);
}

/* The column's text without leading and trailing blanks, into `d` (size n). */
static const char* texto(sqlite3_stmt* st, int c, char* d, size_t n) {
    const char* s = (const char*)sqlite3_column_text(st, c);
    if (!s) s = "";
    while (*s == ' ') ++s;
    size_t l = strlen(s);
    while (l > 0 && s[l - 1] == ' ') --l;
    if (l >= n) l = n - 1;
    memcpy(d, s, l);
    d[l] = 0;
    return d;
}

/* An amount in ten thousandths (a Null reads as 0). */
static long long importe(sqlite3_stmt* st, int c) {
    if (sqlite3_column_type(st, c) == SQLITE_NULL) return 0;
    double v = sqlite3_column_double(st, c) * 10000.0;
    return (long long)(v < 0 ? v - 0.5 : v + 0.5);
}

static long long absoluto(long long v) { return v < 0 ? -v : v; }

/* Half to even, from ten thousandths to hundredths. */
static long long centesimosPar(long long v) {
    long long q = v / 100, r = v % 100;
    if (r > 50 || (r == 50 && (q & 1))) ++q;
    return q;
}

static int esTipoCuit(const char* codigo) {
    static const char* const descripciones[] = {"CUIT.", "CUIT", "C.U.I.T.", "C.U.I.T",
                                                "CUIL.", "CUIL", "C.U.I.L.", "C.U.I.L"};
    sqlite3_reset(tipoDocumento);
    sqlite3_bind_text(tipoDocumento, 1, codigo, -1, SQLITE_STATIC);
    int rc = sqlite3_step(tipoDocumento);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) fallar("TA_TIPODOCUMENTO");
        return 0;
    }
    char d[64];
    texto(tipoDocumento, 0, d, sizeof d);
    for (char* p = d; *p; ++p) *p = (char)toupper((unsigned char)*p);
    for (size_t i = 0; i < sizeof descripciones / sizeof *descripciones; ++i)
        if (strcmp(d, descripciones[i]) == 0) return 1;
    return 0;
}

static int digitoVerificador(const char* s) {
    static const char pesos[] = "54327654321";
    int suma = 0, contados = 0;
    size_t largo = strlen(s);
    for (const char* p = s; *p; ++p) {
        if (*p < '0' || *p > '9') continue;
        suma += (*p - '0') * (contados < 11 ? pesos[contados] - '0' : 0);
        ++contados;
    }
    return largo > 10 && largo < 14 && (short)suma % 11 == 0;
}

/* The receipt book's tax code for a type, a letter and a point of sale. */
static void codigoDeTalonario(const char* tipo, const char* letra, long long sucursal, char* d, size_t n) {
    d[0] = 0;
    if (!letra[0] || letra[1] || !isalnum((unsigned char)letra[0])) return;
    sqlite3_stmt** st = &talonario[(unsigned char)letra[0]];
    if (!*st) {
        char sql[512];
        snprintf(sql, sizeof sql,
                 "SELECT CpteDGI%s FROM V_TA_CPTE WHERE trim(CODIGO) = ?1 AND LETRAS LIKE '%%%s%%' AND "
                 "(CpteDGI%s <> '' OR NOT CpteDGI%s IS NULL) AND (%s_SUC_DEFAULT = ?2) LIMIT 1",
                 letra, letra, letra, letra, letra);
        if (sqlite3_prepare_v2(db, sql, -1, st, NULL) != SQLITE_OK) fallar("V_TA_CPTE");
    }
    char s[32];
    snprintf(s, sizeof s, "%lld", sucursal);
    sqlite3_reset(*st);
    sqlite3_bind_text(*st, 1, tipo, -1, SQLITE_STATIC);
    sqlite3_bind_text(*st, 2, s, -1, SQLITE_TRANSIENT);
    if (sqlite3_step(*st) == SQLITE_ROW) texto(*st, 0, d, n);
}

static const char* codigoAlicuota(long long iva, sqlite3_stmt* st, int c) {
    if (iva == 0) return "0003";
    long long a = importe(st, c);
    switch (a) {
    case 50000:
        return "0008";
    case 210000:
        return "0005";
    case 105000:
        return "0004";
    case 25000:
        return "0009";
    case 0:
        return "0003";
    default:
        return "0006";
    }
}

int main(int argc, char** argv) {
    if (argc != 6) {
        fprintf(stderr, "uso: %s ARCHIVO DESDE HASTA COMPROBANTES.TXT ALICUOTAS.TXT\n", argv[0]);
        return 2;
    }
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, NULL) != SQLITE_OK) fallar(argv[1]);
    FILE* comprobantes = fopen(argv[4], "wb");
    FILE* alicuotas = fopen(argv[5], "wb");
    if (!comprobantes || !alicuotas) {
        perror("fopen");
        return 1;
    }
    if (sqlite3_prepare_v2(db, "SELECT Descripcion FROM TA_TIPODOCUMENTO WHERE trim(Codigo) = ?1 LIMIT 1", -1,
                           &tipoDocumento, NULL) != SQLITE_OK)
        fallar("TA_TIPODOCUMENTO");
    sqlite3_stmt* st;
    if (sqlite3_prepare_v2(db,
                           "SELECT * FROM LIBROIVACOMPRAS WHERE Fecha >= ?1 AND Fecha <= ?2 AND abs(Liva_Total) > 0.01 "
                           "ORDER BY Fecha",
                           -1, &st, NULL) != SQLITE_OK)
        fallar("LIBROIVACOMPRAS");
    sqlite3_bind_text(st, 1, argv[2], -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, argv[3], -1, SQLITE_STATIC);
    int col[COLUMNAS];
    for (int c = 0; c < COLUMNAS; ++c) {
        col[c] = -1;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            if (strcasecmp(sqlite3_column_name(st, i), kColumnas[c]) == 0) col[c] = i;
        if (col[c] < 0) {
            fprintf(stderr, "falta la columna %s\n", kColumnas[c]);
            return 1;
        }
    }
    const int cuitUno = esTipoCuit("1");
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        char sucursalTexto[32], tc[32], letra[32], cuit[64], numero[64], condicion[32], nombre[256];
        texto(st, col[SUCURSAL], sucursalTexto, sizeof sucursalTexto);
        if (strcmp(sucursalTexto, "0000") == 0) continue;
        const long long sucursal = atoll(sucursalTexto);
        texto(st, col[TC], tc, sizeof tc);
        texto(st, col[LETRA], letra, sizeof letra);
        texto(st, col[CABCONDIVA], condicion, sizeof condicion);
        size_t k = 0;
        for (const char* p = (const char*)sqlite3_column_text(st, col[CABCUIT]); p && *p && k + 1 < sizeof cuit; ++p)
            if (*p != '-' && *p != '/' && *p != ' ') cuit[k++] = *p;
        cuit[k] = 0;
        long long ivas[4];
        for (int s = 0; s < 4; ++s) ivas[s] = importe(st, col[IVA1 + 2 * s]);
        int cantidad = 1;
        for (int s = 1; s < 4; ++s) cantidad += ivas[s] > 0;

        char clave[64], tipo[8];
        const char* vendedor = "80";
        snprintf(clave, sizeof clave, "%s%s", tc, letra);
        size_t t = 0;
        while (t < sizeof kTipos / sizeof *kTipos && strcasecmp(kTipos[t].clave, clave) != 0) ++t;
        if (t == sizeof kTipos / sizeof *kTipos) {
            char codigo[32];
            codigoDeTalonario(tc, letra, sucursal, codigo, sizeof codigo);
            if (codigo[0])
                snprintf(tipo, sizeof tipo, "%03d", atoi(codigo));
            else
                tipo[0] = 0;
        } else {
            snprintf(tipo, sizeof tipo, "%03d", atoi(kTipos[t].tipo));
            if (kTipos[t].tipo[1] > '9') snprintf(tipo, sizeof tipo, "%s", kTipos[t].tipo);
            vendedor = kTipos[t].vendedor;
            int otro = 0;
            if (kTipos[t].regla == CUIT_INVALIDO)
                otro = atoll(cuit) == 0 || (cuitUno && !digitoVerificador(cuit));
            else if (kTipos[t].regla == DOCUMENTO_NO_CUIT)
                otro = !esTipoCuit(condicion);
            if (otro) vendedor = "99";
        }
        if (strcmp(vendedor, "99") == 0 && strcasecmp(letra, "B") == 0)
            snprintf(numero, sizeof numero, "%020d", 0);
        else
            snprintf(numero, sizeof numero, "%020lld", atoll(cuit));
        texto(st, col[CABNOMBRE], nombre, 31);

        const char* f = (const char*)sqlite3_column_text(st, col[FECHA]);
        const char* nro = (const char*)sqlite3_column_text(st, col[NUMERO]);
        const long long total = centesimosPar(absoluto(importe(st, col[TOTAL])));
        char r[400];
        int n = snprintf(r, sizeof r,
                         "%.4s%.2s%.2s%-3s%05lld%020lld%16s%s%s%-30s%013lld%02lld%013lld%02lld%013lld%02lld"
                         "%013lld%02lld%013lld%02lld%013lld%02lld%015d%015d"
                         "PES0001000000%d%s%015d%015d%011d%30s%015d\r\n",
                         f, f + 5, f + 8, tipo, sucursal, nro ? atoll(nro) : 0LL, "", vendedor, numero, nombre,
                         total / 100, total % 100, absoluto(importe(st, col[NOGRAVADO])) / 10000,
                         absoluto(importe(st, col[NOGRAVADO])) / 100 % 100, absoluto(importe(st, col[EXENTO])) / 10000,
                         absoluto(importe(st, col[EXENTO])) / 100 % 100, absoluto(importe(st, col[PERC])) / 10000,
                         absoluto(importe(st, col[PERC])) / 100 % 100, absoluto(importe(st, col[GANANCIAS])) / 10000,
                         absoluto(importe(st, col[GANANCIAS])) / 100 % 100, absoluto(importe(st, col[IBTOS])) / 10000,
                         absoluto(importe(st, col[IBTOS])) / 100 % 100, 0, 0, cantidad,
                         ivas[0] + ivas[1] + ivas[2] + ivas[3] == 0 ? "E" : "0", 0, 0, 0, "", 0);
        fwrite(r, 1, (size_t)n, comprobantes);

        for (int s = 0; s < cantidad; ++s) {
            const long long iva = absoluto(ivas[s]);
            const long long alicuota = importe(st, col[ALIC1 + 2 * s]);
            long long neto = 0;
            if (iva > 0 && alicuota > 0) {
                /* 100 x VAT / rate in ten thousandths, half to even, then to hundredths. */
                const long long p = iva * 1000000, q = p / alicuota, m = p % alicuota;
                neto = q + (2 * m > alicuota || (2 * m == alicuota && (q & 1)));
                neto = centesimosPar(neto) * 100;
            }
            n = snprintf(r, sizeof r, "%-3s%05lld%020lld%s%s%013lld%02lld%s%013lld%02lld\r\n", tipo, sucursal,
                         nro ? atoll(nro) : 0LL, vendedor, numero, neto / 10000, neto / 100 % 100,
                         codigoAlicuota(ivas[s], st, col[ALIC1 + 2 * s]), iva / 10000, iva / 100 % 100);
            fwrite(r, 1, (size_t)n, alicuotas);
        }
    }
    if (rc != SQLITE_DONE) fallar("LIBROIVACOMPRAS");
    sqlite3_finalize(st);
    sqlite3_finalize(tipoDocumento);
    for (int i = 0; i < 128; ++i) sqlite3_finalize(talonario[i]);
    sqlite3_close(db);
    return fclose(comprobantes) != 0 || fclose(alicuotas) != 0;
}
