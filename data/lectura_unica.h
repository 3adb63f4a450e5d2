// One read transaction around a run of reads on the embedded SQLite file: the file is
// locked and its schema checked once for the whole run instead of once per statement,
// and every read sees the file as it was at the first. Not on a server, where a failed
// read (a missing table) would end the transaction and fail every read after it.
//
//     LecturaUnica lectura(DBMain().gCnn);   // nothing on a server
//     ...reads...
//     lectura.Terminar();                    // or with the object; again: nothing
//
// Ending it commits (the reads wrote nothing). Beginning or ending it never fails: when
// it cannot begin, the reads run each on its own, as without it. It ends by itself before
// the operator is asked anything (ui::AntesDePreguntar), so that the file is never held
// locked while a message waits, and the reads after the message run as without it.
#pragma once

namespace ado {
class Connection;
}

class LecturaUnica {
  public:
    explicit LecturaUnica(ado::Connection& cn);
    ~LecturaUnica();
    LecturaUnica(const LecturaUnica&) = delete;
    LecturaUnica& operator=(const LecturaUnica&) = delete;

    void Terminar();
    bool Abierta() const { return cn_ != nullptr; }

  private:
    ado::Connection* cn_ = nullptr;
};
