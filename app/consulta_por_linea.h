// --consulta: the lookup engine reached from the command line. After the usual
// start-up the grid (or, with --arbol, the tree) window opens on the table or query;
// the chosen value goes to standard output.
#pragma once

struct LineaDeComandos;

// Runs the search and prints the result: ValorDevuelto, or with --marcar each of
// Valores on its own line. 0 something was chosen, 1 cancelled or nothing chosen,
// 2 wrong options, no visible screen or no connection.
int EjecutarConsulta(const LineaDeComandos& l);
