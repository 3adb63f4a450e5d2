// ado::Recordset and ado::Field over RecordsetImpl: positioning, field access by name
// (any case) or position, editing of dynamic optimistic recordsets, GetRows.
#include "ado/recordset.h"
#include "base/texto.h"

#include <QRegularExpression>
#include <cassert>
#include "ado/connection.h"
#include "ado/recordset_impl.h"
#include "ado/registro_sentencias.h"

namespace ado {

namespace {
// Errors about the recordset name kFuente as their source, and errors about a field name
// kFuenteCampo.
const QString kFuente = QStringLiteral("ADODB.Recordset");
const QString kFuenteCampo = QStringLiteral("ADODB.Field");

// A text that only reads: a single SELECT that fills no table. Anything else opened as a
// recordset may change what later reads give.
bool SoloLee(const QString& sql) {
    const QString t = sql.trimmed();
    // The text must open with SELECT, in any case, after the blanks are trimmed.
    if (!t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) return false;
    // The seventh character must be a blank or '*'. So "SELECTED x" and "SELECT_x" fail, while
    // "SELECT*FROM t" passes.
    if (t.size() > 6 && !t.at(6).isSpace() && t.at(6) != QLatin1Char('*')) return false;
    // Any semicolon, even one inside a quoted text, counts as more than one statement.
    if (t.contains(QLatin1Char(';'))) return false;
    // INTO as a whole word anywhere makes the text a write. For example, "SELECT a INTO t2 FROM t"
    // gives false.
    static const QRegularExpression into(QStringLiteral("\\bINTO\\b"), QRegularExpression::CaseInsensitiveOption);
    return !into.match(t).hasMatch();
}
}  // namespace

// --- RecordsetImpl ------------------------------------------------------------------

RecordsetImpl::RecordsetImpl(Connection* conexion, std::unique_ptr<Cursor> cursor, QString fuente, long cursorType,
                             long lockType, bool retener)
    : conexion_(conexion),
      fuente_(std::move(fuente)),
      cursorType_(cursorType),
      lockType_(lockType),
      retenido_(retener) {
    // A held recordset reads every row here, so any read failure comes from the constructor.
    Errors& e = conexion_->errors();
    if (retenido_) {
        while (cursor->Siguiente(e)) {
            std::vector<base::Variant> fila;
            for (size_t c = 0; c < cursor->Columnas().size(); ++c) fila.push_back(cursor->Valor(static_cast<int>(c)));
            filas_.push_back(std::move(fila));
        }
        // The columns are taken after the last read, as the cursor reports them once the statement
        // has ended.
        columnas_ = cursor->Columnas();
    } else {
        cursor_ = std::move(cursor);
        // A streamed recordset reads its first row now, so BOF and EOF are known at once. If that
        // read ends the statement, leerSiguiente has already stored the columns and reset cursor_,
        // so they are kept as they are.
        leerSiguiente();
        columnas_ = cursor_ ? cursor_->Columnas() : columnas_;
    }
    // Updatable: not read-only, and every column read from a table comes from one table.
    if (lockType_ != adLockReadOnly && retenido_) {
        for (const ColumnaResultado& c : columnas_) {
            // Columns with no base table, such as expressions, neither choose the table nor block
            // it.
            if (c.tablaBase.isEmpty()) continue;
            if (tabla_.isEmpty())
                tabla_ = c.tablaBase;
            else if (tabla_.compare(c.tablaBase, Qt::CaseInsensitive) != 0) {
                // Columns from two tables, compared without case, leave the recordset not
                // updatable. Clientes and clientes count as one table.
                tabla_.clear();
                break;
            }
        }
        actualizable_ = !tabla_.isEmpty();
    }
    // mapeo_ sends each recordset column to an entry of columnasBase_, with duplicates removed
    // without regard to case. For example, SELECT a, A AS b maps both columns to entry 0. When the
    // recordset is not updatable, every entry is -1.
    for (const ColumnaResultado& c : columnas_) {
        int m = -1;
        if (actualizable_ && !c.columnaBase.isEmpty()) {
            for (size_t b = 0; b < columnasBase_.size(); ++b)
                if (columnasBase_[b].compare(c.columnaBase, Qt::CaseInsensitive) == 0) m = static_cast<int>(b);
            if (m < 0) {
                columnasBase_.push_back(c.columnaBase);
                m = static_cast<int>(columnasBase_.size()) - 1;
            }
        }
        mapeo_.push_back(m);
    }
    // Registration lets the connection call Desconectar when it closes. The destructor undoes it.
    conexion_->registrar(this);
}

RecordsetImpl::RecordsetImpl(Connection* conexion, std::vector<ColumnaResultado> columnas,
                             std::vector<std::vector<base::Variant>> filas)
    : conexion_(conexion),
      cursorType_(adOpenStatic),
      lockType_(adLockReadOnly),
      retenido_(true),
      columnas_(std::move(columnas)),
      filas_(std::move(filas)) {
    // A schema list maps no column, so Asignar would refuse any of them.
    mapeo_.assign(columnas_.size(), -1);
    conexion_->registrar(this);
}

RecordsetImpl::~RecordsetImpl() {
    // After Desconectar, conexion_ is null and there is nothing to unregister.
    if (conexion_) conexion_->olvidar(this);
}

void RecordsetImpl::Desconectar() {
    conexion_ = nullptr;
    // Held rows stay readable without a connection. A streamed recordset closes and drops its
    // cursor. Any edit in progress is discarded either way.
    if (!retenido_) {
        abierto_ = false;
        cursor_.reset();
    }
    editMode_ = 0;
}

Errors& RecordsetImpl::errores() const {
    // Once the recordset is disconnected, any step that needs the connection fails here, including
    // a streamed read and Update.
    if (!conexion_) LanzarAdo(adErrInvalidConnection, kFuente);
    return conexion_->errors();
}

void RecordsetImpl::verificarAbierto() const {
    if (!abierto_) LanzarAdo(adErrObjectClosed, kFuente);
}

void RecordsetImpl::Cerrar() {
    verificarAbierto();
    // While an edit is pending, Update or CancelUpdate must come first.
    if (editMode_ != 0) LanzarAdo(adErrIllegalOperation, kFuente);
    abierto_ = false;
    cursor_.reset();
    filas_.clear();
    actual_.clear();
}

bool RecordsetImpl::leerSiguiente() {
    if (!cursor_) {
        fin_ = true;
        return false;
    }
    if (!cursor_->Siguiente(errores())) {
        // the statement is finished: keep only what the columns say
        columnas_ = cursor_->Columnas();
        cursor_.reset();
        fin_ = true;
        return false;
    }
    // The row is sized to the cursor's current width before it is copied.
    actual_.resize(cursor_->Columnas().size());
    for (size_t c = 0; c < actual_.size(); ++c) actual_[c] = cursor_->Valor(static_cast<int>(c));
    // leidas_ counts the rows read so far, which BOF and MoveFirst rely on.
    ++leidas_;
    return true;
}

bool RecordsetImpl::BOF() const {
    verificarAbierto();
    // An empty held set is both BOF and EOF, since pos_ 0 equals size 0.
    if (retenido_) return filas_.empty() || pos_ < 0;
    // A streamed recordset is at BOF only when its result ended before any row was read.
    return fin_ && leidas_ == 0;
}

bool RecordsetImpl::EOF_() const {
    verificarAbierto();
    if (retenido_) return pos_ >= static_cast<long>(filas_.size());
    return fin_;
}

void RecordsetImpl::MoveFirst() {
    verificarAbierto();
    // A pending edit is saved first, as it is before every move.
    if (editMode_ != 0) Update();
    if (retenido_) {
        pos_ = 0;
        return;
    }
    // Forward-only allows MoveFirst only while on the first row. With leidas_=1 and fin_ false it
    // does nothing. With leidas_=1 and fin_ true, the only row has been passed and it throws. With
    // an empty result, leidas_=0 and it passes.
    if (leidas_ > 1 || (fin_ && leidas_ > 0)) LanzarAdo(DB_E_CANTFETCHBACKWARDS, kFuente);
}

void RecordsetImpl::MoveNext() {
    verificarAbierto();
    if (editMode_ != 0) Update();
    if (EOF_()) LanzarAdo(adErrNoCurrentRecord, kFuente);
    if (retenido_) {
        // Stepping past the last held row leaves pos_ equal to size(), which is EOF.
        ++pos_;
        return;
    }
    leerSiguiente();
}

void RecordsetImpl::MoveLast() {
    verificarAbierto();
    if (editMode_ != 0) Update();
    if (retenido_) {
        if (filas_.empty()) LanzarAdo(adErrNoCurrentRecord, kFuente);
        pos_ = static_cast<long>(filas_.size()) - 1;
        return;
    }
    if (fin_) LanzarAdo(adErrNoCurrentRecord, kFuente);
    // Forward only: read on, keeping the last row read as the current one.
    std::vector<base::Variant> ultima = actual_;
    while (leerSiguiente()) ultima = actual_;
    actual_ = ultima;
    // Clearing fin_ puts the recordset back on the last row read. With cursor_ already null, the
    // next MoveNext then reaches EOF.
    fin_ = false;
}

long RecordsetImpl::RecordCount() const {
    verificarAbierto();
    // A streamed recordset cannot know its count without reading to the end.
    return retenido_ ? static_cast<long>(filas_.size()) : -1;
}

int RecordsetImpl::Indice(const QString& nombre) const {
    for (size_t c = 0; c < columnas_.size(); ++c)
        if (base::Iguales(columnas_[c].nombre, nombre)) return static_cast<int>(c);
    return -1;
}

void RecordsetImpl::Verificar(int indice) const {
    verificarAbierto();
    if (indice < 0 || indice >= FieldCount()) LanzarAdo(adErrItemNotFound, kFuente);
}

const std::vector<base::Variant>& RecordsetImpl::filaActual() const {
    // Reading at BOF or EOF throws with the field as the source.
    if (EOF_() || BOF()) LanzarAdo(adErrNoCurrentRecord, kFuenteCampo);
    return retenido_ ? filas_[static_cast<size_t>(pos_)] : actual_;
}

base::Variant RecordsetImpl::Valor(int indice) const {
    Verificar(indice);
    // While editing, values come from the buffer, so assignments show before Update.
    if (editMode_ != 0) return buffer_[static_cast<size_t>(indice)];
    return filaActual()[static_cast<size_t>(indice)];
}

void RecordsetImpl::prepararEdicion() {
    verificarAbierto();
    // A recordset that is not updatable is refused before the connection is checked.
    if (!actualizable_) LanzarAdo(adErrFeatureNotAvailable, kFuente);
    if (!conexion_) LanzarAdo(adErrInvalidConnection, kFuente);
}

void RecordsetImpl::Asignar(int indice, const base::Variant& v) {
    Verificar(indice);
    prepararEdicion();
    // Expression columns have no base column and cannot be assigned.
    if (mapeo_[static_cast<size_t>(indice)] < 0) LanzarAdo(adErrFeatureNotAvailable, kFuenteCampo);
    // The first assignment on a row copies the current row into the buffer and enters mode 1.
    // Under AddNew (mode 2) the buffer already exists. At BOF or EOF, filaActual throws, so a
    // change needs a current row.
    if (editMode_ == 0) {
        buffer_ = filaActual();
        asignados_.assign(columnas_.size(), false);
        editMode_ = 1;
    }
    buffer_[static_cast<size_t>(indice)] = v;
    asignados_[static_cast<size_t>(indice)] = true;
    // Only a held, updatable recordset edits, over a buffer as wide as its row.
    assert(retenido_ && actualizable_ && buffer_.size() == columnas_.size() && asignados_.size() == columnas_.size());
}

void RecordsetImpl::AddNew() {
    prepararEdicion();
    if (editMode_ != 0) Update();
    // A new row starts all Null. posAntes_ keeps the position for CancelUpdate.
    buffer_.assign(columnas_.size(), base::Variant::Null());
    asignados_.assign(columnas_.size(), false);
    posAntes_ = pos_;
    editMode_ = 2;
    assert(retenido_ && actualizable_ && buffer_.size() == columnas_.size());
}

void RecordsetImpl::Update() {
    verificarAbierto();
    if (editMode_ == 0) return;
    assert((editMode_ == 1 || editMode_ == 2) && retenido_ && buffer_.size() == columnas_.size() &&
           asignados_.size() == columnas_.size());
    // A changed row is the current one: every move updates before it moves.
    assert(editMode_ == 2 || (pos_ >= 0 && pos_ < static_cast<long>(filas_.size())));
    Errors& e = errores();
    FilaEditada fila;
    fila.tabla = tabla_;
    fila.columnas = columnasBase_;
    // FilaEditada is built per base column, so several recordset columns can fold into one.
    fila.originales.assign(columnasBase_.size(), base::Variant::Null());
    fila.valores.assign(columnasBase_.size(), base::Variant::Null());
    fila.asignados.assign(columnasBase_.size(), false);
    for (size_t c = 0; c < columnas_.size(); ++c) {
        const int b = mapeo_[c];
        if (b < 0) continue;
        // Originals are sent only for a change, taken from the row as held.
        if (editMode_ == 1 && fila.originales[static_cast<size_t>(b)].isNull())
            fila.originales[static_cast<size_t>(b)] = filas_[static_cast<size_t>(pos_)][c];
        // An assigned column wins its base column. For example, with a and A AS b both on entry 0
        // and only b assigned, column a fills valores[0] first, then b overwrites it and marks it
        // assigned.
        if (asignados_[c] || !fila.asignados[static_cast<size_t>(b)]) fila.valores[static_cast<size_t>(b)] = buffer_[c];
        if (asignados_[c]) fila.asignados[static_cast<size_t>(b)] = true;
    }
    Provider* p = conexion_->provider();
    if (!p) LanzarAdo(adErrInvalidConnection, kFuente);
    // The connection is marked changed before the provider call, so a failed write still counts.
    conexion_->AnotarCambio();
    const std::vector<base::Variant> guardada = editMode_ == 2
                                                    ? p->InsertarFila(fila, conexion_->CommandTimeout(), e)
                                                    : p->ActualizarFila(fila, conexion_->CommandTimeout(), e);
    assert(guardada.size() == columnasBase_.size());  // the provider answers the whole base row
    // Base columns take the stored values the provider returns. Expression columns keep their
    // buffer values, which are Null for a new row and the old value for a change.
    std::vector<base::Variant> nueva(columnas_.size());
    for (size_t c = 0; c < columnas_.size(); ++c)
        nueva[c] = mapeo_[c] >= 0 ? guardada[static_cast<size_t>(mapeo_[c])] : buffer_[c];
    if (editMode_ == 2) {
        // An added row goes at the end and becomes the current one, wherever AddNew was called.
        filas_.push_back(std::move(nueva));
        pos_ = static_cast<long>(filas_.size()) - 1;
    } else {
        filas_[static_cast<size_t>(pos_)] = std::move(nueva);
    }
    editMode_ = 0;
    assert(pos_ >= 0 && pos_ < static_cast<long>(filas_.size()));  // on the row just saved
}

void RecordsetImpl::CancelUpdate() {
    verificarAbierto();
    // Cancelling an add returns to the position held before AddNew. A change is simply dropped,
    // and the held row stays as it was because the buffer was a copy.
    if (editMode_ == 2) pos_ = posAntes_;
    editMode_ = 0;
    // Back where it was before AddNew: a row, or the end.
    assert(!retenido_ || (pos_ >= 0 && pos_ <= static_cast<long>(filas_.size())));
}

std::vector<std::vector<base::Variant>> RecordsetImpl::GetRows() {
    verificarAbierto();
    if (editMode_ != 0) Update();
    if (EOF_()) LanzarAdo(adErrNoCurrentRecord, kFuente);
    std::vector<std::vector<base::Variant>> r;
    if (retenido_) {
        // Copies from the current row on, leaving pos_ at size(), which is EOF.
        for (; pos_ < static_cast<long>(filas_.size()); ++pos_) r.push_back(filas_[static_cast<size_t>(pos_)]);
        return r;
    }
    // A streamed recordset includes the current row, then reads to the end, leaving fin_ true.
    do {
        r.push_back(actual_);
    } while (leerSiguiente());
    return r;
}

// --- Field --------------------------------------------------------------------------

namespace {
RecordsetImpl* vivo(RecordsetImpl* rs) {
    // A Field refuses to act once its recordset is closed.
    if (!rs || !rs->abierto()) LanzarAdo(adErrObjectClosed, kFuenteCampo);
    return rs;
}
}  // namespace

// The index for Name, Type and DefinedSize was checked when Fields made the Field. Value and
// setValue check it again.
QString Field::Name() const { return vivo(rs_)->Columna(index_).nombre; }
long Field::Type() const { return vivo(rs_)->Columna(index_).tipo; }
long Field::DefinedSize() const { return vivo(rs_)->Columna(index_).tamano; }
base::Variant Field::Value() const { return vivo(rs_)->Valor(index_); }
void Field::setValue(const base::Variant& v) { vivo(rs_)->Asignar(index_, v); }

// --- Recordset ----------------------------------------------------------------------

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl) : impl_(std::move(impl)) {}

namespace {
RecordsetImpl& abierto(const std::unique_ptr<RecordsetImpl>& impl) {
    // An impl that was never opened, or one whose Open gave no rows, counts as closed.
    if (!impl || !impl->abierto()) LanzarAdo(adErrObjectClosed, kFuente);
    return *impl;
}
}  // namespace

void Recordset::Open(const QString& source, Connection& connection, long cursorType, long lockType, long options) {
    if (State() == adStateOpen) LanzarAdo(adErrObjectOpen, kFuente);
    if (connection.State() != adStateOpen || !connection.provider()) LanzarAdo(adErrInvalidConnection, kFuente);
    // An options value of -1 means unknown. Otherwise only the bits in mask 0x20F are compared
    // with adCmdTable and adCmdTableDirect.
    const long comando = options == -1 ? long{adCmdUnknown} : (options & 0x20F);
    const QString sql =
        comando == adCmdTable || comando == adCmdTableDirect ? QStringLiteral("SELECT * FROM ") + source : source;
    // The recorder notes the source as given, not the built statement.
    RegistroSentencias::Anotar(source);
    // Only a read-only lock on a text that SoloLee accepts leaves the connection unmarked.
    if (lockType != adLockReadOnly || !SoloLee(sql)) connection.AnotarCambio();
    // Rows are held unless the recordset is both forward-only and read-only, so a forward-only
    // optimistic recordset is held too.
    const bool retener = cursorType != adOpenForwardOnly || lockType != adLockReadOnly;
    Provider& p = *connection.provider();
    auto cursor = retener ? p.Consultar(sql, connection.CommandTimeout(), connection.errors())
                          : p.ConsultarHaciaAdelante(sql, connection.CommandTimeout(), connection.errors());
    // Any earlier closed impl stays in place, so State stays closed.
    if (!cursor) return;  // a statement without rows leaves the recordset closed
    // Replaces an earlier closed impl, whose destructor unregisters it.
    impl_ = std::make_unique<RecordsetImpl>(&connection, std::move(cursor), source, cursorType, lockType, retener);
}

void Recordset::Close() { abierto(impl_).Cerrar(); }
long Recordset::State() const { return impl_ && impl_->abierto() ? long{adStateOpen} : long{adStateClosed}; }
bool Recordset::BOF() const { return abierto(impl_).BOF(); }
bool Recordset::EOF_() const { return abierto(impl_).EOF_(); }
void Recordset::MoveFirst() { abierto(impl_).MoveFirst(); }
void Recordset::MoveNext() { abierto(impl_).MoveNext(); }
void Recordset::MoveLast() { abierto(impl_).MoveLast(); }
long Recordset::RecordCount() const { return abierto(impl_).RecordCount(); }
int Recordset::FieldCount() const { return abierto(impl_).FieldCount(); }

Field Recordset::Fields(int index) const {
    abierto(impl_).Verificar(index);
    return RecordsetImpl::CrearField(impl_.get(), index);
}

Field Recordset::Fields(const QString& name) const {
    const int i = abierto(impl_).Indice(name);
    if (i < 0) LanzarAdo(adErrItemNotFound, kFuente);
    return RecordsetImpl::CrearField(impl_.get(), i);
}

void Recordset::AddNew() { abierto(impl_).AddNew(); }
void Recordset::Update() { abierto(impl_).Update(); }
void Recordset::CancelUpdate() { abierto(impl_).CancelUpdate(); }
long Recordset::EditMode() const { return abierto(impl_).EditMode(); }
std::vector<std::vector<base::Variant>> Recordset::GetRows() { return abierto(impl_).GetRows(); }
// After Close, impl_ remains, so these report the values given at Open. Only a recordset that was
// never opened gets the defaults.
long Recordset::CursorType() const { return impl_ ? impl_->cursorType() : long{adOpenForwardOnly}; }
long Recordset::LockType() const { return impl_ ? impl_->lockType() : long{adLockReadOnly}; }
QString Recordset::Source() const { return impl_ ? impl_->fuente() : QString(); }

}  // namespace ado
