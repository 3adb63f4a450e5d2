// prueba::Superposiciones / prueba::TextosQueNoCaben: what a user would see as broken
// in a window, measured with the widgets' own fonts and style (no screenshots).
//
//   EXPECT_EQ(prueba::Superposiciones(&ventana), "");
//   EXPECT_EQ(prueba::TextosQueNoCaben(&ventana), "");
//
// Superposiciones: every pair of visible sibling widgets whose rectangles intersect, and
// every visible widget that reaches outside its parent. TextosQueNoCaben: every visible
// label, push button, tool button and list whose text (mnemonic "&" left out) is wider
// or taller than the room the widget gives it, and every line edit too low for a line
// of its font. One line per finding, naming the widgets ("objectName" or class) and the
// sizes; empty text when there is none.
#pragma once
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QWidget>
#include <string>

namespace prueba {

namespace detalle {
inline QString nombre(const QWidget* w) {
    const QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    const QVariant indice = w->property("Index");
    return indice.isValid() && indice.toInt() >= 0 ? n + QLatin1Char('(') + indice.toString() + QLatin1Char(')') : n;
}
inline QString rect(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
inline QList<QWidget*> visibles(const QWidget* padre, const QWidget* ventana) {
    QList<QWidget*> r;
    for (QWidget* w : padre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && w->isVisibleTo(ventana)) r << w;
    return r;
}
inline QString sinMnemonico(QString t) {
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}
inline void superposiciones(const QWidget* padre, const QWidget* ventana, QStringList& r) {
    const QList<QWidget*> hijos = visibles(padre, ventana);
    for (int i = 0; i < hijos.size(); ++i) {
        if (!padre->rect().contains(hijos[i]->geometry()))
            r << nombre(hijos[i]) + QStringLiteral(" [") + rect(hijos[i]->geometry()) + QStringLiteral("] sale de ") +
                     nombre(padre) + QStringLiteral(" [") + rect(padre->rect()) + QStringLiteral("]");
        for (int j = i + 1; j < hijos.size(); ++j)
            if (hijos[i]->geometry().intersects(hijos[j]->geometry()))
                r << nombre(hijos[i]) + QStringLiteral(" [") + rect(hijos[i]->geometry()) + QStringLiteral("] pisa ") +
                         nombre(hijos[j]) + QStringLiteral(" [") + rect(hijos[j]->geometry()) + QStringLiteral("]");
        superposiciones(hijos[i], ventana, r);
    }
}
inline void noCabe(QStringList& r, const QWidget* w, const QString& texto, QSize necesario, QSize hay) {
    if (necesario.width() <= hay.width() && necesario.height() <= hay.height()) return;
    r << nombre(w) + QStringLiteral(" \"") + texto + QStringLiteral("\" necesita ") +
             QStringLiteral("%1x%2, tiene %3x%4")
                 .arg(necesario.width())
                 .arg(necesario.height())
                 .arg(hay.width())
                 .arg(hay.height());
}
inline void textos(const QWidget* padre, const QWidget* ventana, QStringList& r) {
    for (QWidget* w : visibles(padre, ventana)) {
        const QFontMetrics fm = w->fontMetrics();
        const int marco = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) {
            const QString t = l->buddy() ? sinMnemonico(l->text()) : l->text();
            const int sangria =
                l->indent() >= 0 ? l->indent() : (l->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0);
            const int borde = 2 * l->frameWidth() + 2 * l->margin();
            noCabe(r, l, t, QSize(fm.horizontalAdvance(t) + borde + sangria, fm.height() + borde), l->size());
        } else if (auto* t = qobject_cast<QToolButton*>(w)) {
            noCabe(r, t, t->text(), t->sizeHint(), t->size());
        } else if (auto* b = qobject_cast<QPushButton*>(w); b && !b->text().isEmpty()) {
            const QString s = sinMnemonico(b->text());
            const int borde = 2 * marco + w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
            noCabe(r, b, s, QSize(fm.horizontalAdvance(s) + borde, fm.height() + 2 * marco), b->size());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox op;
            op.initFrom(c);
            op.rect = c->rect();
            op.editable = c->isEditable();
            const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &op, QStyle::SC_ComboBoxEditField, c);
            for (int i = 0; i < c->count(); ++i)
                noCabe(r, c, c->itemText(i), QSize(fm.horizontalAdvance(c->itemText(i)), fm.height()), campo.size());
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            noCabe(r, e, e->text(), QSize(0, fm.height() + 2 * marco), e->size());
        }
        textos(w, ventana, r);
    }
}
}  // namespace detalle

inline std::string Superposiciones(const QWidget* ventana) {
    QStringList r;
    detalle::superposiciones(ventana, ventana, r);
    return r.join(QLatin1Char('\n')).toStdString();
}

inline std::string TextosQueNoCaben(const QWidget* ventana) {
    QStringList r;
    detalle::textos(ventana, ventana, r);
    return r.join(QLatin1Char('\n')).toStdString();
}

}  // namespace prueba
