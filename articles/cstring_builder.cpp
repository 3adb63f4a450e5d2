#include "articles/cstring_builder.h"

#include <algorithm>

void cStringBuilder::Append(QStringView texto) {
    if (texto.isEmpty()) return;
    const qsizetype necesarios = usados_ + texto.size();
    if (necesarios > capacidad_) {
        const qsizetype paso = std::max<qsizetype>(ChunkSize, 1);
        capacidad_ += ((necesarios - capacidad_ + paso - 1) / paso) * paso;
        // The logical capacity grows by steps; the allocation at least doubles, so a
        // long string is copied a logarithmic number of times, not once per step.
        if (capacidad_ > buffer_.capacity()) buffer_.reserve(std::max(capacidad_, 2 * buffer_.capacity()));
        buffer_.resize(capacidad_, QLatin1Char(' '));
    }
    std::copy(texto.begin(), texto.end(), buffer_.begin() + usados_);
    usados_ = necesarios;
}
