#include "marketplace/tavlio/Integracao.Tavlio.Manutencao.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uDmHelpers.h"
#include "core/uSegredos.h"
#include "marketplace/tavlio/Integracao.Tavlio.Catalogo.h"
#include "marketplace/tavlio/Integracao.Tavlio.h"
#include "marketplace/uForaDaTela.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>

namespace zunfo::Integracao::Tavlio {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;

namespace {

QByteArray json(const QJsonValue& v) {
    // A one-element array keeps the writer's escaping for a lone value.
    const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

QString tempo(const QString& t) { return QString(t).replace(QLatin1Char(' '), QLatin1Char('0')); }

}  // namespace

QByteArray TManutencaoTavlio::CorpoConfiguracoes(const QString& aHash, const TConfiguracoesTavlio& c) {
    static const char* const tamanhos[] = {"valor_pequeno", "valor_medio", "valor_grande", "valor_gigante", "valor_extra"};
    QByteArray sabores;
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        const int n = c.Sabores.value(i).trimmed().toInt(&ok);
        if (!ok) throw Exception(QStringLiteral("Quantidade de sabores inválida: \"%1\"").arg(c.Sabores.value(i)));
        if (i) sabores += ',';
        sabores += "{\"tamanho\":\"" + QByteArray(tamanhos[i]) + "\",\"quantidade\":" + QByteArray::number(n) + '}';
    }
    return "{\"hash_restaurante\":" + json(aHash) + ",\"tempo_entrega\":" + json(tempo(c.TempoEntrega)) +
           ",\"tempo_retirada\":" + json(tempo(c.TempoRetirada)) + ",\"cobranca_fracionada\":" +
           QByteArray::number(c.CobrancaFracionada == 2 ? 2 : 1) + ",\"valor_minimo\":" +
           json(QString(c.ValorMinimo).replace(QLatin1Char(','), QLatin1Char('.'))) + ",\"tem_valor_minimo\":" +
           (c.TemValorMinimo ? "1" : "0") + ",\"faz_entrega\":" + (c.FazEntrega ? "1" : "0") + ",\"faz_retirada\":" +
           (c.FazRetirada ? "1" : "0") + ",\"quantidade_sabores\":[" + sabores + "]}";
}

void TManutencaoTavlio::doEnviaConfiguracoes(const TConfiguracoesTavlio& aCfg) {
    const bool internet = IsExisteConexaoInternet ? IsExisteConexaoInternet()
                                                  : Helper::System::THelperSystem::doTemConexaoInternet();
    if (!internet) {
        TDialog::Danger(QStringLiteral("ALERTA !"), QStringLiteral("NÃO EXISTE CONEXÃO COM A INTERNET."));
        return;
    }
    const QString hash = TSegredos::Le(QStringLiteral("TAVLIO"), QStringLiteral("PASSWORD_RESTAURANTE"));
    if (hash.isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA !"), QStringLiteral("CREDENCIAIS DO RESTAURANTE NÃO INFORMADAS."));
        return;
    }
    try {
        const QByteArray corpo = CorpoConfiguracoes(hash, aCfg);
        const QString url = TIntegracaoTavlio().BaseUrl() + QStringLiteral("/restaurantes/edit-configuracao");
        int status = 0;
        ExecutaForaDaTela(QStringLiteral("Montando dados de Configuração ..."), [&] {
            try {
                status = TSincronizacaoTavlio::Requisicao(url, 30000)
                             .Accept("application/json")
                             .Body(corpo, "application/json")
                             .Post()
                             .StatusCode;
            } catch (const Exception& e) {
                throw Exception(QStringLiteral("[ENVIAR REQUEST] ") + e.message());
            }
        });
        if (status == 202) TDialog::Information(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Atualizado com sucesso !"));
    } catch (const Exception& e) {
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TManutencaoTavlio::MoveCategoria(QSqlDatabase aDb, int aCategoria, bool aParaCima) {
    const int passo = aParaCima ? -1 : 1;
    aDb.transaction();
    QSqlQuery q(aDb);
    const auto exec = [&](const QString& sql, const QVariantList& v) {
        if (!q.prepare(sql)) throw Exception(q.lastError().text());
        for (const QVariant& x : v) q.addBindValue(x);
        if (!q.exec()) throw Exception(q.lastError().text());
    };
    try {
        exec(QStringLiteral("SELECT ordem_online FROM categoria WHERE cat_001 = ? FOR UPDATE"), {aCategoria});
        if (!q.next()) throw Exception(QStringLiteral("Categoria não encontrada."));
        const int ordem = q.value(0).toInt();
        // The neighbour takes the moved one's place; a missing neighbour leaves only the move.
        exec(QStringLiteral("UPDATE categoria SET ordem_online = ? WHERE ordem_online = ? AND cat_001 <> ?"),
             {ordem, ordem + passo, aCategoria});
        exec(QStringLiteral("UPDATE categoria SET ordem_online = ? WHERE cat_001 = ?"), {ordem + passo, aCategoria});
        aDb.commit();
    } catch (...) {
        aDb.rollback();
        throw;
    }
}

TImagemPreparada TManutencaoTavlio::PreparaImagem(const QString& aArquivo, int aQualidade) {
    TImagemPreparada r;
    r.BytesAntes = QFileInfo(aArquivo).size();
    QImageReader leitor(aArquivo);
    const QByteArray formato = leitor.format();
    const QImage origem = leitor.read();
    if (origem.isNull() || (formato != "jpeg" && formato != "jpg"))
        throw Exception(QStringLiteral("Extensão da imagem inválida !\r\n") + QStringLiteral("JPEG ERROR: ") +
                        (leitor.errorString().isEmpty() ? QStringLiteral("not a JPEG file") : leitor.errorString()).toUpper());
    const QSize tamanho = TdmHelpers::TamanhoRedimensionado(origem.size(), 500, 300);
    const QImage ajustada = tamanho == origem.size() ? origem : origem.scaled(tamanho, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QBuffer b(&r.Jpeg);
    b.open(QIODevice::WriteOnly);
    if (!ajustada.save(&b, "JPEG", aQualidade <= 0 ? 30 : qMin(aQualidade, 100)))
        throw Exception(QStringLiteral("Não foi possível gravar a imagem."));
    r.BytesDepois = r.Jpeg.size();
    r.Largura = ajustada.width();
    r.Altura = ajustada.height();
    return r;
}

}  // namespace zunfo::Integracao::Tavlio
