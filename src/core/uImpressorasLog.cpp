#include "core/uImpressorasLog.h"

#include "core/Dialog.Sistema.h"
#include "core/Helper.Log.h"
#include "core/uClock.h"
#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "core/uPaths.h"
#include "core/uPostagemSQL.h"
#include "core/uWin1252.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace zunfo {

namespace {

const QString kErro = QStringLiteral("ERRO");

// This station's printer row of the code; the query stays empty without one.
void abreImpressora(TQuery& q, const char* colunas, const QString& aCodigo) {
    Tdm::doOpenSQL(q,
                   QStringLiteral("SELECT %1 FROM impressoras WHERE computador = :computador AND codigo = :codigo")
                       .arg(QLatin1String(colunas)),
                   Postagem::Valores({NomeComputador(), StrToInt(aCodigo)}));
}

QString coluna(const char* nome, const QString& aCodigo) {
    TQuery q;
    abreImpressora(q, nome, aCodigo);
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

QString comAviso(const char* nome, const QString& aCodigo, const char* erro) {
    try {
        return coluna(nome, aCodigo);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        dm().dxAlertWindowManager.Show(QStringLiteral("::: AVISO :::"),
                                       QString::fromUtf8(erro) + QStringLiteral("\r\nCódigo: ") + aCodigo +
                                           QStringLiteral("\r\n") + e.message());
        return {};
    }
}

QString comCaixa(const char* nome, const QString& aCodigo) {
    return Postagem::LeituraComAviso(kErro, [&] { return coluna(nome, aCodigo); });
}

// Log/<pasta>/<arquivo>.txt, or empty when a part would leave the Log folder.
QString caminhoLogTXT(const QString& aPasta, const QString& aFileName) {
    const QString pasta = Paths::NormalizeRelative(aPasta);
    for (const QString& parte : pasta.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (parte == QLatin1String("..") || parte == QLatin1String(".")) return {};
    if (aFileName.isEmpty() || aFileName.contains(QLatin1Char('/')) || aFileName.contains(QLatin1Char('\\')) ||
        aFileName == QLatin1String("..") || aFileName == QLatin1String("."))
        return {};
    return Helper::Log::THelperLog::PastaLog(pasta) + QLatin1Char('/') + aFileName + QStringLiteral(".txt");
}

}  // namespace

QString TdmImpressorasLog::doCapturaCaminhoImpressora(const QString& aCodigo) {
    return comAviso("impressora", aCodigo, "Erro ao carregar Impressora: ");
}

QString TdmImpressorasLog::doCapturaNomeImpressoraWindows(const QString& aCodigo) { return comCaixa("impressora", aCodigo); }

QString TdmImpressorasLog::doCapturaNomeImpressora(const QString& aCodigo) { return comCaixa("nome", aCodigo); }

QString TdmImpressorasLog::doCapturaPortaEscPosImpressora(const QString& aCodigo) {
    return comAviso("porta", aCodigo, "Erro ao carregar Porta ESCPOS: ");
}

void TdmImpressorasLog::doCapturaConfiguracaoImpressora(const QString& aCodigo, int& aBobina, QString& aNomeImpressora,
                                                        QString& aCaminhoImpressora) {
    Postagem::LeituraComAviso(kErro, [&] {
        TQuery q;
        abreImpressora(q, "bobina, nome, impressora", aCodigo);
        if (q.IsEmpty()) return false;
        aBobina = q.Fields(0).AsInteger();
        aNomeImpressora = q.Fields(1).AsString();
        aCaminhoImpressora = q.Fields(2).AsString();
        return true;
    });
}

int TdmImpressorasLog::doCapturaUltimoCodigoImpressora() {
    return Postagem::LeituraComAviso(kErro, [] {
        Tdm& m = dm();
        Tdm::doOpenSQL(m.qry, QStringLiteral("SELECT COALESCE(MAX(codigo), 0) FROM impressoras"));
        return m.qry.Fields(0).AsInteger();
    });
}

bool TdmImpressorasLog::IsCodigoImpressoraJaExiste(const QString& aCodigo, const QString& aNomeTerminal) {
    return Postagem::LeituraComAviso(kErro, [&] {
        const QString terminal = aNomeTerminal.isEmpty() ? NomeComputador() : aNomeTerminal;
        return Postagem::ValorDm(QStringLiteral("SELECT id FROM impressoras WHERE computador = :computador "
                                                "AND codigo = :codigo"),
                                 {terminal, StrToInt(aCodigo)})
            .isValid();
    });
}

void TdmImpressorasLog::doGravaLogImpressao(int aVenda, int aItem, double aQuantidade, const QString& aProduto,
                                            const QString& aGarcom, const QString& aImpressora, const QString& aOrigem,
                                            const QDateTime& aDataHora, QSqlDatabase db) {
    Postagem::ComPrefixo(QStringLiteral("[ERRO AO GRAVAR LOG DE IMPRESSÃO] - "), [&] {
        TQuery q(db);
        q.SetSQL(QStringLiteral("INSERT INTO log_impressao(venda, item, produto, quantidade, garcom, data_hora, "
                                "impressora, origem, computador)"
                                "VALUES(:venda, :item, :produto, :quantidade, :garcom, :data_hora, :impressora, "
                                ":origem, :computador)"));
        q.SetParamsByPosition({aVenda, aItem, aProduto, aQuantidade, aGarcom, aDataHora, aImpressora, aOrigem,
                               NomeComputador()});
        q.ExecSQL();
    });
}

QString TdmImpressorasLog::TextoStatusBina(const QString& AStatus) {
    if (AStatus == QLatin1String("I")) return QStringLiteral("LIGAÇÃO IDENTIFICADA");
    if (AStatus == QLatin1String("A")) return QStringLiteral("LIGAÇÃO ATENDIDA");
    if (AStatus == QLatin1String("D")) return QStringLiteral("LIGAÇÃO ENCERRADA");
    if (AStatus == QLatin1String("P")) return QStringLiteral("LIGAÇÃO PRIVADA");
    return AStatus;
}

void TdmImpressorasLog::doGravarLogBina(const QString& ATelefone, const QString& AStatus) {
    Postagem::ComPrefixo(QStringLiteral("[ERRO AO GRAVAR LOG BINA] - "), [&] {
        Tdm::doExecSQL(QStringLiteral("INSERT INTO log_bina(numero, data_hora, status)VALUES(:numero, :data_hora, :status)"),
                       Postagem::Valores({ATelefone, Clock::Now(), TextoStatusBina(AStatus)}));
    });
}

void TdmImpressorasLog::doGravarLogTXT(const QString& aPasta, const QString& aFileName, const QString& aTexto) {
    const QString arquivo = caminhoLogTXT(aPasta, aFileName);
    QString erro;
    if (arquivo.isEmpty()) {
        erro = QStringLiteral("Nome de arquivo de log inválido: \"%1\" na pasta \"%2\".").arg(aFileName, aPasta);
    } else if (!QDir().mkpath(QFileInfo(arquivo).absolutePath())) {
        erro = QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(QFileInfo(arquivo).absolutePath());
    } else {
        QSaveFile f(arquivo);
        const QByteArray bytes = Win1252::Encode(aTexto + QStringLiteral("\r\n"));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            erro = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString());
    }
    if (!erro.isEmpty()) Dialog::Sistema::TDialog::Danger(QStringLiteral("** ERRO **"), erro);
}

}  // namespace zunfo
