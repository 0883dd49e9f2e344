#pragma once
// What the marketplace side screens do, without their widgets: the integration-errors alarm's
// list and its acknowledgment, the iFood scheduled pauses, the platforms' payment codes and
// the delivery sales by marketplace.
#include "core/uMainDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <utility>

namespace zunfo {

// ---- integration errors ----

struct TErroIntegracao {
    int Id = 0;
    QString Integracao, Referencia, Cliente, Problemas;
};

class TIntegracaoErroDados {
public:
    TIntegracaoErroDados() = delete;
    // The rows still at "ERRO", by id.
    static QList<TErroIntegracao> Carrega(QSqlDatabase db = MainDatabase());
    // "ERRO VISUALIZADO" on exactly these rows, in one statement. Database errors are raised.
    static void doAtualizarStatus(const QList<int>& aIds, QSqlDatabase db = MainDatabase());
    // The image of the "Tipo" column: 1 DELIVERYMUCH, 2 TAVLIO, 3 IFOOD; -1 none.
    static int Icone(const QString& aIntegracao);
};

// ---- scheduled pauses ----

struct TPausaProgramadaLinha {
    int Id = 0;
    QString IdPausa, Descricao;
    QDateTime Inicio, Fim;
};

class TPausaProgramadaDados {
public:
    TPausaProgramadaDados() = delete;
    // Newest first.
    static QList<TPausaProgramadaLinha> Carrega(QSqlDatabase db = MainDatabase());
    // The checks before anything is sent; raises with the operator's text.
    static void Valida(const QString& aMotivo, const QDateTime& aInicio, const QDateTime& aFim, const QDateTime& aAgora);
    // Sends through the iFood connector of the registry (which records the accepted pause);
    // raises unless the platform answered 201.
    static void Adiciona(const QString& aMotivo, const QDateTime& aInicio, const QDateTime& aFim);
    // Raises unless the platform answered 204.
    static void Remove(const QString& aIdPausa);
    static bool IsFinalizada(const QDateTime& aFim, const QDateTime& aAgora) { return aFim.isValid() && aFim < aAgora; }

    // The screen's actions with their dialogs; true when the list must be reloaded.
    static bool doAdicionaPausa(const QString& aMotivo, const QDateTime& aInicio, const QDateTime& aFim);
    static bool doRemovePausa(const QString& aIdPausa);
};

// ---- payment codes ----

class TFormaPagamentoIntegracaoDados {
public:
    TFormaPagamentoIntegracaoDados() = delete;
    // The checks in their order ("ALERTA" warnings; false when one failed), then one insert.
    // Database errors are raised.
    static bool Grava(const QString& aTipo, const QString& aCodigo, const QString& aDescricao, const QString& aNome,
                      QSqlDatabase db = MainDatabase());
};

// ---- sales by marketplace ----

struct TFatiaVendas {
    QString Integracao;  // "IFOOD (3)", "ZUNFO (2)"
    double Total = 0;
    int Qtde = 0;
};

enum class TPeriodoGrafico { AnoAtual, MesAtual, MesAnterior, AnoAnterior };

class TGraficoIntegracaoDados {
public:
    TGraficoIntegracaoDados() = delete;
    // First and last day of the period around the day given.
    static std::pair<QDate, QDate> Periodo(TPeriodoGrafico aPeriodo, const QDate& aHoje);
    // Finished delivery sales of a cash shift of the logged company, by stored marketplace
    // (empty and missing apart), most sales first. Database errors are raised.
    static QList<TFatiaVendas> Carrega(bool aTaxas, const QDate& aInicio, const QDate& aFim, bool aTodos,
                                       QSqlDatabase db = MainDatabase());
    static double Soma(const QList<TFatiaVendas>& aFatias);
    // "R$ #,###.00": thousands dots, comma decimals, no leading zero.
    static QString ValorFatia(double aValor);
};

}  // namespace zunfo
