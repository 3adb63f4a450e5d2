// The token list the dialect translation works on: a small tokenizer that keeps string
// literals, bracketed names and comments whole (so nothing inside a literal is ever
// rewritten), and the helpers that move over significant tokens. Rewrites mark tokens
// deleted or add text after them; renderizar writes the list back as text.
#pragma once
#include <QString>
#include <functional>
#include <vector>

namespace ado::dialecto::tokens {

enum class T { Blanco, Comentario, Palabra, Numero, Cadena, Nombre, Simbolo };

struct Tk {
    T tipo;
    QString texto;
    bool borrado = false;
    QString sufijo;  // text emitted right after the token (also when it is deleted)
};

using V = std::vector<Tk>;

// Walks `s` token by token without copying anything: `alToken(tipo, desde, hasta)` for
// each token, [desde, hasta) in `s`, with the boundaries tokenizar gives ([bracketed]
// names are Nombre, N'text' is a Palabra then a Cadena).
void Recorrer(const QString& s, const std::function<void(T, int, int)>& alToken);

// [bracketed] names come out as "quoted" names; N'text' prefixes are marked deleted.
V tokenizar(const QString& s);

bool significativo(const Tk& t);                  // not deleted, not a blank or comment
int sig(const V& v, int i);                       // next significant token after i, or -1
int ant(const V& v, int i);                       // previous significant token before i, or -1
bool es(const V& v, int i, const char* palabra);  // the word, any case
bool simbolo(const V& v, int i, const char* s);
bool esNombre(const V& v, int i);  // a word or a quoted name
QString nombreDe(const Tk& t);     // the name without its quotes
QString mayus(const V& v, int i);  // the word in upper case, or empty
QString renderizar(const V& v, int desde, int hasta);
int cierreDe(const V& v, int i);          // the ')' that closes the '(' at i, or -1
void borrar(V& v, int desde, int hasta);  // inclusive; the blanks around the range stay

}  // namespace ado::dialecto::tokens
