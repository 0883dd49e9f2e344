#pragma once
// What the print queue monitor does to fila_impressao and the printer locks, on the screens'
// connection: the list by date range, station and limit; remove, resend or redirect a job (a
// banner on top of its text, its history kept, the worker's claim dropped so the monitor wins);
// clear the queue; free every printer lock.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace zunfo {

class TGerenciaFilaImpressao {
public:
    TGerenciaFilaImpressao() = delete;

    struct TFiltro {
        QDate Inicio;
        QDate Fim;
        bool SomenteEstacao = true;
        int Limite = 100;
    };
    // A loaded query: "Atualizar Lista" runs the same one again.
    struct TConsulta {
        QString Sql;
        QVariantList Parametros;
        bool isEmpty() const { return Sql.isEmpty(); }
    };

    // The refusal text of a date range, empty when it is accepted (equal dates are).
    static QString ValidaDatas(const QDate& aInicio, const QDate& aFim);
    static TConsulta MontaConsulta(const TFiltro& aFiltro);
    // Rows newest first: id, codigo ("2 - COZINHA"), loop ("1 de 10"), descricao, status,
    // estacao, data_insert, porta, erro, conteudo, departamento, impressora.
    static QList<QVariantMap> Carrega(const TConsulta& aConsulta);

    static void Remove(int aId);

    // The job's text and history note when it is sent again to the printer named `aNovoNome`:
    // redirected when the name differs from the job's department, resent otherwise; a banner
    // the text already carries is not added twice.
    struct TReenvio {
        QString Conteudo;
        QString Nota;
    };
    static TReenvio TextoReenvio(const QString& aConteudo, const QString& aDepartamento, const QString& aNovoNome);
    // Back to "PENDENTE" with 0 attempts on that printer (nome, codigo, porta); the station stays.
    static void Reenvia(int aId, const QString& aConteudo, const QString& aDepartamento, const QVariantMap& aImpressora);

    static void LimpaFila();
    static void LiberaImpressoras();
};

}  // namespace zunfo
