// The period as the main window takes it: the year typed by the user and the month
// chosen from the list. One check of the year serves the month choice and the export;
// the year field's validator lets only what that check can accept be typed or pasted.
#pragma once
#include <QString>

class QValidator;
class QObject;

namespace periodo {

enum class Anio {
    Valido,    // digits and blanks, 1900 to 2050
    Falta,     // no leading number (empty, blanks, letters)
    NoValido,  // outside 1900-2050, or characters other than digits and blanks
};

// Val of the text decides "missing" and the range; any character other than a digit or
// a blank makes a year that was given not valid, so the year's text can go into a file
// name and into the period's dates as it is.
Anio ValidarAnio(const QString& texto);

// Digits and blanks, at most four digits: what the year field lets the user type.
bool TextoDeAnioAdmitido(const QString& texto);
QValidator* ValidadorDeAnio(QObject* duenio);

// The month list: 0 "(Seleccione un Mes)", 1 "Enero" ... 12 "Diciembre".
constexpr int kMeses = 13;
QString TextoDeMes(int indice);
QString AbreviaturaDeMes(int indice);             // "ENE" ... "DIC"; empty for 0
QString NumeroDeMes(const QString& abreviatura);  // "01" ... "12" (any case); empty when unknown

}  // namespace periodo
