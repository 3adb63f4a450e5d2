// cStringBuilder: the growable text buffer the JSON reader builds its strings in. The
// capacity grows in whole steps of ChunkSize characters (8192 when the buffer is
// created), so a long string is not rebuilt for every character appended; the storage
// behind it grows geometrically, so appending n characters costs O(n) whatever the step.
#pragma once
#include <QString>
#include <QStringView>

class cStringBuilder {
  public:
    qsizetype ChunkSize = 8192;  // growth step of the capacity, in characters (below 1 counts as 1)

    // Copies `texto` after the used part, growing the capacity first by as many whole
    // steps as needed (the new room is filled with blanks).
    void Append(QStringView texto);
    void Append(QChar c) { Append(QStringView(&c, 1)); }
    // The used part; an empty text when nothing was appended.
    QString toString() const { return buffer_.left(usados_); }

    qsizetype Length() const { return usados_; }
    qsizetype Capacity() const { return capacidad_; }

  private:
    QString buffer_;  // capacidad_ characters: the used part, then blanks
    qsizetype usados_ = 0;
    qsizetype capacidad_ = 0;
};
