// ReadJson: the tolerant reader of the master catalogue's answers. It turns a JSON text
// into a dictionary or a list of ValorJson and never fails: it passes over blanks, line
// ends, tabs, "(" and ")", "//" and "/* */" comments and stray "/" or "*"; accepts
// single-quoted strings and unquoted keys; drops blanks, tabs and line ends from keys;
// ends an object at a duplicate key; and returns what it has read when the text stops
// early. Numbers are converted with the regional settings (base::Regional), as typed
// numbers are, so under es_AR "1.5" reads as 15. It writes no JSON.
//
// What it guarantees besides: it never reads outside the text, it ends on any input
// (a value that consumes no character ends its list), and a container nested deeper
// than kProfundidadMaximaJson levels ends the reading with what was read before it, so
// no input can exhaust the stack.
#pragma once
#include <QString>
#include "articles/valor_json.h"

constexpr int kProfundidadMaximaJson = 256;

// A dictionary when the text (after the skipped characters) starts with "{", a list
// when it starts with "["; otherwise the empty value.
ValorJson ReadJson(const QString& texto);
