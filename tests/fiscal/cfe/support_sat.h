#pragma once
// The tests' SAT device: the simulator library in a folder of its own (state, script and the
// record of calls), reached by the engine through the library host, and an engine set up for
// a restaurant that uses it.
#include "fiscal/cfe/uZOReSAT.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace zunfo::testes {

inline const char* kCodigoAtivacao = "c0d1go-4tiv@cao";

class TSimuladorSAT {
public:
    // kind: "" the full library, "_sem_ultima_sessao", "_sem_extrair_logs".
    static QString Biblioteca(const char* variante = "");

    // A device activated for kCNPJEmitente with kCodigoAtivacao and the tests' signAC, the
    // key and certificate of the tests' PKI in place.
    explicit TSimuladorSAT(bool ativado = true);
    ~TSimuladorSAT();

    QString Pasta() const { return FPasta.path(); }
    QMap<QString, QString> Estado() const;
    void GravarEstado(const QMap<QString, QString>& estado);
    void Roteiro(const QMap<QString, QString>& roteiro);
    // Every call: the export's name followed by its arguments.
    QList<QStringList> Chamadas() const;
    QStringList UltimaChamada(const QString& funcao) const;
    QString Certificado() const;

private:
    QTemporaryDir FPasta;
    QByteArray FAnterior;
};

// An engine on the simulator (model cdecl), the emitter and software house of the tests,
// files under `pastaArquivos`, its log lines collected in `Log`.
struct TSATTeste {
    explicit TSATTeste(TSimuladorSAT& sim, const QString& biblioteca = TSimuladorSAT::Biblioteca());
    // Before the engine, which logs while it goes.
    QStringList Log;
    QByteArray Codigo = kCodigoAtivacao;
    QTemporaryDir pastaArquivos;
    TZOReSAT sat;
    // Deadline of a call in milliseconds (the binding's setting).
    void Prazo(int ms);
};

// The text of the failure `f` raises; empty when it raises none.
QString Mensagem(const std::function<void()>& f);

// A sale of `itens` items the simulator accepts (the installation's data and the tests'
// signAC), with the application's own values.
void PreencherVenda(TCFe& cfe, int itens = 2);

// The total in cents the device must reach from what the sale sent: each item's quantity
// times its unit price rounded half up to cents, its discount and surcharge, then the
// subtotal's.
long long TotalEsperado(const TCFe& cfe);

}  // namespace zunfo::testes
